// Figures of the application core in real Chromium (IndexedDB on disk, WebCrypto), each as a ratio
// to the platform's floor on the same data in the same run. `enregistrer` against the floor of a
// hash-chained save: a read-only transaction reading the chain's head, the digest, then one
// read-write transaction checking the head and doing the same writes (target 2 ×); the ratio to a
// single bare transaction with no chain is printed for information. `verifierJournal` over 100,000
// entries against reading them in the same slices and hashing them (target 1.3 ×), with the time
// split into reads, hashing and checks. Run: cd ui && npm run bench -- core (add -t enregistrer or
// -t verifierJournal for one of the two)
import { lancerChromiumPersistant } from '../../ui/e2e/outils/navigateur';
import { servirPageMesure, type PageMesure } from '../outils/page-mesure';
import { mediane } from '../outils/statistiques';
import { comparer } from '../outils/verdict';

const ENREGISTREMENTS = 1000;
const ENTREES_JOURNAL = 100_000;
const ESSAIS_VERIFICATION = 3;
const LOTS_ENREGISTREMENT = 20;

let serveur: PageMesure;
let chromium: Awaited<ReturnType<typeof lancerChromiumPersistant>>;
// This folder has no node_modules: the page's type comes through the launcher's.
let page: Awaited<ReturnType<typeof chromium.contexte.newPage>>;

beforeAll(async () => {
  serveur = await servirPageMesure(new URL('./page', import.meta.url));
  chromium = await lancerChromiumPersistant();
  page = await chromium.contexte.newPage();
  await page.goto(serveur.adresse);
  await page.waitForFunction(() => 'korvelMesures' in window);
});

afterAll(async () => {
  await chromium.fermer();
  await serveur.arreter();
});

const ms = (v: number) => `${v.toFixed(2)} ms`;

test('enregistrer dans Chromium', async () => {
  // Interleaved in small lots (medians of each lot), so that a busy moment of the shared machine weighs on all alike.
  const nous: number[] = [];
  const chainees: number[] = [];
  const seules: number[] = [];
  const phases = { lecture: [] as number[], empreinte: [] as number[], ecriture: [] as number[] };
  for (let lot = 0; lot < LOTS_ENREGISTREMENT; lot++) {
    const n = ENREGISTREMENTS / LOTS_ENREGISTREMENT;
    const e = await page.evaluate((nombre) => window.korvelMesures.mesurerEnregistrements(nombre), n);
    const c = await page.evaluate((nombre) => window.korvelMesures.mesurerTransactionsNues(nombre, true), n);
    const s = await page.evaluate((nombre) => window.korvelMesures.mesurerTransactionsNues(nombre, false), n);
    nous.push(e.medianeMs);
    chainees.push(c.medianeMs);
    seules.push(s.medianeMs);
    phases.lecture.push(c.phasesMs.lecture);
    phases.empreinte.push(c.phasesMs.empreinte);
    phases.ecriture.push(c.phasesMs.ecriture);
  }
  comparer('enregistrer / lecture de tête + empreinte + transaction nues', nous, chainees, 2);
  console.log(
    `Pour information, enregistrer / une transaction nue sans chaîne : ` +
      `${(mediane(nous) / mediane(seules)).toFixed(2)} × (${ms(mediane(nous))} / ${ms(mediane(seules))})`,
  );
  console.log(
    `Où va le temps de la chaîne nue (médianes) : lecture de tête ${ms(mediane(phases.lecture))}, empreinte ` +
      `${ms(mediane(phases.empreinte))}, transaction d'écriture ${ms(mediane(phases.ecriture))}`,
  );
});

test('verifierJournal dans Chromium', async () => {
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
});
