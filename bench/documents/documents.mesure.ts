// The PDF of a 1,000-row landscape list document in real Chromium: the first one (writer and
// fonts loaded on demand) and later ones against bare pdfmake laying out the same table in the
// same page, alternated run by run (target: within 1.5 × bare), in the window and in the worker the
// viewer saves through (the document handed over, the PDF handed back); and the first PDF of a
// 500-row list on a fresh page against bare pdfmake loading its own writer and fonts on a fresh
// page. Run: cd ui && npm run bench -- documents
import { lancerChromiumPersistant } from '../../ui/e2e/outils/navigateur';
import { servirPageMesure } from '../outils/page-mesure';
import { mediane } from '../outils/statistiques';
import { comparer } from '../outils/verdict';

const LIGNES = 1000;
const ESSAIS = 5;
const LIGNES_PREMIER = 500;
const ESSAIS_PREMIER = 3;
test("PDF d'un état de 1 000 lignes : le nôtre contre pdfmake nu", async () => {
  const serveur = await servirPageMesure(new URL('./page', import.meta.url));
  const chromium = await lancerChromiumPersistant();
  try {
    const page = await chromium.contexte.newPage();
    await page.goto(serveur.adresse);
    await page.waitForFunction(() => 'korvelMesuresDocuments' in window);
    const { premier, notres, enFond, nus, octets } = await page.evaluate(
      ([lignes, essais]) => window.korvelMesuresDocuments.mesurer(lignes, essais),
      [LIGNES, ESSAIS] as const,
    );
    console.log(
      `Premier PDF (moteur et polices chargés) : ${Math.round(premier)} ms, ${Math.round(octets / 1024)} Kio`,
    );
    console.log(`Le nôtre : ${notres.map(Math.round).join(', ')} ms (médiane ${Math.round(mediane(notres))} ms)`);
    console.log(`pdfmake nu : ${nus.map(Math.round).join(', ')} ms (médiane ${Math.round(mediane(nus))} ms)`);
    console.log(
      `En arrière-plan : ${enFond.map(Math.round).join(', ')} ms (médiane ${Math.round(mediane(enFond))} ms)`,
    );
    comparer('PDF 1 000 lignes / pdfmake nu', notres, nus, 1.5);
    comparer('PDF 1 000 lignes en arrière-plan / pdfmake nu', enFond, nus, 1.5);

    // The first PDF of a session (target: under 1.5 s), each on a fresh page, alternated.
    const premiers: number[] = [];
    const premiersNus: number[] = [];
    for (let essai = 0; essai < ESSAIS_PREMIER; essai++) {
      for (const [nom, serie] of [
        ['premierNotre', premiers],
        ['premierNu', premiersNus],
      ] as const) {
        const neuve = await chromium.contexte.newPage();
        await neuve.goto(serveur.adresse);
        await neuve.waitForFunction(() => 'korvelMesuresDocuments' in window);
        serie.push(
          await neuve.evaluate(([f, n]) => window.korvelMesuresDocuments[f](n), [nom, LIGNES_PREMIER] as const),
        );
        await neuve.close();
      }
    }
    console.log(
      `Premier PDF de ${LIGNES_PREMIER} lignes : ${premiers.map(Math.round).join(', ')} ms (cible : < 1500 ms)`,
    );
    comparer('premier PDF 500 lignes / premier pdfmake nu', premiers, premiersNus, 1.5);
  } finally {
    await chromium.fermer();
    await serveur.arreter();
  }
});
