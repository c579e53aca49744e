// Figures of the application core in real Chromium (IndexedDB on disk, WebCrypto), each as a ratio
// to the platform's floor on the same data in the same run: `enregistrer` against one bare
// read-write transaction doing the same writes (target 2 ×), `verifierJournal` over 100,000
// entries against reading them in the same slices and hashing them (target 1.3 ×), with the time
// split into reads, hashing and checks. Run: cd ui && npm run bench -- core
import { lancerChromiumPersistant } from '../../ui/e2e/outils/navigateur';
import { servirPageMesure } from '../outils/page-mesure';
import { mediane } from '../outils/statistiques';
import { comparer } from '../outils/verdict';

const ENREGISTREMENTS = 1000;
const ENTREES_JOURNAL = 100_000;
const ESSAIS_VERIFICATION = 3;
const LOTS_ENREGISTREMENT = 5;

test('enregistrer et verifierJournal dans Chromium', async () => {
  const serveur = await servirPageMesure(new URL('./page', import.meta.url));
  const chromium = await lancerChromiumPersistant();
  try {
    const page = await chromium.contexte.newPage();
    await page.goto(serveur.adresse);
    await page.waitForFunction(() => 'korvelMesures' in window);

    // Interleaved in lots, so that a busy moment of the shared machine weighs on both alike.
    const nous: number[] = [];
    const nues: number[] = [];
    for (let lot = 0; lot < LOTS_ENREGISTREMENT; lot++) {
      const n = ENREGISTREMENTS / LOTS_ENREGISTREMENT;
      const enregistrements = await page.evaluate((nombre) => window.korvelMesures.mesurerEnregistrements(nombre), n);
      const transactions = await page.evaluate((nombre) => window.korvelMesures.mesurerTransactionsNues(nombre), n);
      console.log(
        `enregistrer × ${n} : médiane ${enregistrements.medianeMs.toFixed(2)} ms, 95e centile ` +
          `${enregistrements.p95Ms.toFixed(2)} ms ; transaction nue : médiane ${transactions.medianeMs.toFixed(2)} ms, ` +
          `95e centile ${transactions.p95Ms.toFixed(2)} ms`,
      );
      nous.push(enregistrements.medianeMs);
      nues.push(transactions.medianeMs);
    }
    comparer('enregistrer / transaction IndexedDB nue', nous, nues, 2);

    const debutRemplissage = performance.now();
    const total = await page.evaluate((n) => window.korvelMesures.remplirJournal(n), ENTREES_JOURNAL);
    console.log(`journal rempli à ${total} entrées en ${((performance.now() - debutRemplissage) / 1000).toFixed(1)} s`);

    // The machine may be shared: the renderer's main-thread CPU time tells what wall time the
    // verification would take on an idle machine better than the wall clock does.
    const cdp = await chromium.contexte.newCDPSession(page);
    await cdp.send('Performance.enable');
    const tempsFilPrincipal = async () =>
      (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'ThreadTime')?.value ?? 0;
    const verifications: number[] = [];
    const lectures: number[] = [];
    const lecturesHachees: number[] = [];
    for (let essai = 0; essai < ESSAIS_VERIFICATION; essai++) {
      const cpuAvant = await tempsFilPrincipal();
      const { resultat, dureeMs } = await page.evaluate(() => window.korvelMesures.mesurerVerification());
      const cpuMs = ((await tempsFilPrincipal()) - cpuAvant) * 1000;
      if (!resultat.intact) throw new Error('journal mesuré non intact');
      const lecture = await page.evaluate(() => window.korvelMesures.mesurerLectureNue(false));
      const hachee = await page.evaluate(() => window.korvelMesures.mesurerLectureNue(true));
      console.log(
        `verifierJournal sur ${resultat.total} entrées : ${dureeMs.toFixed(0)} ms (dont ${cpuMs.toFixed(0)} ms de fil ` +
          `principal) ; lecture nue ${lecture.dureeMs.toFixed(0)} ms, lecture + empreintes ${hachee.dureeMs.toFixed(0)} ms`,
      );
      verifications.push(dureeMs);
      lectures.push(lecture.dureeMs);
      lecturesHachees.push(hachee.dureeMs);
    }
    const [v, l, h] = [verifications, lectures, lecturesHachees].map(mediane);
    console.log(
      `Où va le temps de verifierJournal (médianes) : lectures ${l?.toFixed(0)} ms, empreintes ` +
        `${((h ?? 0) - (l ?? 0)).toFixed(0)} ms, contrôles et le reste ${((v ?? 0) - (h ?? 0)).toFixed(0)} ms`,
    );
    comparer('verifierJournal 100 000 entrées / lecture + empreintes nues', verifications, lecturesHachees, 1.3);
  } finally {
    await chromium.fermer();
    await serveur.arreter();
  }
});
