// Figures of the module's CSV in real Chromium (IndexedDB on disk, WebCrypto): import of a
// 5,000-row file into module 1, every row saved and journaled (target: under 10 s), and export of
// 5,000 rows (target: under 1 s). Each is printed beside an anchor measured in the same page. The
// import writes one transaction, so its floor is one bare transaction writing the same 5,000 rows
// and 5,000 SHA-256-chained entries (target: within 2 ×); the same rows through 5,000 bare saves of
// the core show what the batch saves over saving row by row. The export's anchor is JSON.stringify.
// Run: cd ui && npm run bench -- csv
import { lancerChromiumPersistant } from '../../ui/e2e/outils/navigateur';
import { servirPageMesure } from '../outils/page-mesure';
import { mediane } from '../outils/statistiques';
import { comparer } from '../outils/verdict';

const LIGNES = 5000;
const ESSAIS_EXPORT = 5;

const secondes = (ms: number) => `${(ms / 1000).toFixed(2)} s`;

test('import et export CSV de 5 000 lignes dans Chromium', async () => {
  const serveur = await servirPageMesure(new URL('./page', import.meta.url));
  const chromium = await lancerChromiumPersistant();
  try {
    const page = await chromium.contexte.newPage();
    await page.goto(serveur.adresse);
    await page.waitForFunction(() => 'korvelMesuresCsv' in window);

    const ancre = await page.evaluate((n) => window.korvelMesuresCsv.mesurerAncreImport(n), LIGNES);
    const nus = await page.evaluate((n) => window.korvelMesuresCsv.mesurerEnregistrementsNus(n), LIGNES);
    const importe = await page.evaluate((n) => window.korvelMesuresCsv.mesurerImport(n), LIGNES);
    if (importe.importees !== LIGNES || importe.entreesJournal !== LIGNES) {
      throw new Error(`import incomplet : ${JSON.stringify(importe)}`);
    }
    console.log(
      `import CSV × ${LIGNES} (${importe.entreesJournal} entrées de journal, ${importe.progressions} progressions) : ` +
        `${secondes(importe.dureeMs)} (cible : < 10 s) ; ancre une transaction nue de ${LIGNES} lignes et ${LIGNES} entrées chaînées : ` +
        `${secondes(ancre.dureeMs)} (rapport ${(importe.dureeMs / ancre.dureeMs).toFixed(1)}) ; ` +
        `ancre ${LIGNES} enregistrer nus : ${secondes(nus.dureeMs)} (rapport ${(importe.dureeMs / nus.dureeMs).toFixed(2)})`,
    );

    comparer('import CSV 5 000 lignes / une transaction nue + chaîne', importe.dureeMs, ancre.dureeMs, 2);
    comparer('import CSV 5 000 lignes / 5 000 enregistrer nus', importe.dureeMs, nus.dureeMs, 1.5);

    const exports: number[] = [];
    const ancres: number[] = [];
    for (let essai = 0; essai < ESSAIS_EXPORT; essai++) {
      const mesure = await page.evaluate((n) => window.korvelMesuresCsv.mesurerExport(n), LIGNES);
      if (!mesure.ok) throw new Error('export refusé');
      exports.push(mesure.dureeMs);
      ancres.push(mesure.ancreMs);
    }
    // Quoting, the byte order mark and base64 for the host against the engine's native serializer.
    comparer('export CSV 5 000 lignes / JSON.stringify', exports, ancres, 30);
    const exportMs = mediane(exports);
    const ancreMs = mediane(ancres);
    console.log(
      `export CSV × ${LIGNES} : médiane ${exportMs.toFixed(0)} ms sur ${ESSAIS_EXPORT} (cible : < 1000 ms) ; ` +
        `ancre JSON.stringify des mêmes lignes : ${ancreMs.toFixed(1)} ms ; rapport ${(exportMs / ancreMs).toFixed(1)}`,
    );
  } finally {
    await chromium.fermer();
    await serveur.arreter();
  }
});
