// Figures of the module's CSV in real Chromium (IndexedDB on disk, WebCrypto): import of a
// 5,000-row file into module 1, every row saved and journaled (target: under 10 s), and export of
// 5,000 rows (target: under 1 s). Each is printed beside an anchor measured in the same page: the
// same rows put one bare IndexedDB transaction each, the same rows through 5,000 bare saves of
// the core, and the same rows through JSON.stringify.
// Run: cd ui && npm run bench -- csv
import { execFileSync } from "node:child_process";
import { mkdtemp, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import { lancerChromiumPersistant } from "../../ui/e2e/outils/navigateur";
import { servirDossier } from "../../ui/e2e/outils/serveur-statique";
import { mediane } from "../outils/statistiques";

const LIGNES = 5000;
const ESSAIS_EXPORT = 5;
const DOSSIER_UI = fileURLToPath(new URL("../../ui", import.meta.url));
const CONFIGURATION = fileURLToPath(
  new URL("./vite.config.mjs", import.meta.url),
);

const secondes = (ms: number) => `${(ms / 1000).toFixed(2)} s`;

test("import et export CSV de 5 000 lignes dans Chromium", async () => {
  const sortie = await mkdtemp(join(tmpdir(), "korvel-mesure-csv-"));
  execFileSync(
    "npx",
    ["vite", "build", "--config", CONFIGURATION, "--outDir", sortie],
    { cwd: DOSSIER_UI, stdio: "inherit" },
  );
  // http://127.0.0.1 is a secure context: WebCrypto hashes the journal as in the program's window.
  const serveur = await servirDossier(sortie);
  const chromium = await lancerChromiumPersistant();
  try {
    const page = await chromium.contexte.newPage();
    await page.goto(serveur.adresse);
    await page.waitForFunction(() => "korvelMesures" in window);

    const ancre = await page.evaluate(
      (n) => window.korvelMesures.mesurerAncreImport(n),
      LIGNES,
    );
    const nus = await page.evaluate(
      (n) => window.korvelMesures.mesurerEnregistrementsNus(n),
      LIGNES,
    );
    const importe = await page.evaluate(
      (n) => window.korvelMesures.mesurerImport(n),
      LIGNES,
    );
    if (importe.importees !== LIGNES || importe.entreesJournal !== LIGNES) {
      throw new Error(`import incomplet : ${JSON.stringify(importe)}`);
    }
    console.log(
      `import CSV × ${LIGNES} (${importe.entreesJournal} entrées de journal, ${importe.progressions} progressions) : ` +
        `${secondes(importe.dureeMs)} (cible : < 10 s) ; ancre ${LIGNES} transactions IndexedDB nues : ` +
        `${secondes(ancre.dureeMs)} (rapport ${(importe.dureeMs / ancre.dureeMs).toFixed(1)}) ; ` +
        `ancre ${LIGNES} enregistrer nus : ${secondes(nus.dureeMs)} (rapport ${(importe.dureeMs / nus.dureeMs).toFixed(2)})`,
    );

    const exports: number[] = [];
    const ancres: number[] = [];
    for (let essai = 0; essai < ESSAIS_EXPORT; essai++) {
      const mesure = await page.evaluate(
        (n) => window.korvelMesures.mesurerExport(n),
        LIGNES,
      );
      if (!mesure.ok) throw new Error("export refusé");
      exports.push(mesure.dureeMs);
      ancres.push(mesure.ancreMs);
    }
    const exportMs = mediane(exports);
    const ancreMs = mediane(ancres);
    console.log(
      `export CSV × ${LIGNES} : médiane ${exportMs.toFixed(0)} ms sur ${ESSAIS_EXPORT} (cible : < 1000 ms) ; ` +
        `ancre JSON.stringify des mêmes lignes : ${ancreMs.toFixed(1)} ms ; rapport ${(exportMs / ancreMs).toFixed(1)}`,
    );
  } finally {
    await chromium.fermer();
    await serveur.arreter();
    await rm(sortie, { recursive: true, force: true });
  }
});
