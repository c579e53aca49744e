// Figures of the application core in real Chromium (IndexedDB on disk, WebCrypto):
// `enregistrer` of 1,000 records one after the other (target: median under 4 ms per save) and
// `verifierJournal` over 100,000 entries (target: under 1.5 s). Run: cd ui && npm run bench -- core
import { execFileSync } from "node:child_process";
import { mkdtemp, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import { lancerChromiumPersistant } from "../../ui/e2e/outils/navigateur";
import { servirDossier } from "../../ui/e2e/outils/serveur-statique";

const ENREGISTREMENTS = 1000;
const ENTREES_JOURNAL = 100_000;
const ESSAIS_VERIFICATION = 3;
const DOSSIER_UI = fileURLToPath(new URL("../../ui", import.meta.url));
const CONFIGURATION = fileURLToPath(
  new URL("./vite.config.mjs", import.meta.url),
);

test("enregistrer et verifierJournal dans Chromium", async () => {
  const sortie = await mkdtemp(join(tmpdir(), "korvel-mesure-coeur-"));
  execFileSync(
    "npx",
    ["vite", "build", "--config", CONFIGURATION, "--outDir", sortie],
    {
      cwd: DOSSIER_UI,
      stdio: "inherit",
    },
  );
  // http://127.0.0.1 is a secure context: WebCrypto is available as in the program's window.
  const serveur = await servirDossier(sortie);
  const chromium = await lancerChromiumPersistant();
  try {
    const page = await chromium.contexte.newPage();
    await page.goto(serveur.adresse);
    await page.waitForFunction(() => "korvelMesures" in window);

    const enregistrements = await page.evaluate(
      (n) => window.korvelMesures.mesurerEnregistrements(n),
      ENREGISTREMENTS,
    );
    console.log(
      `enregistrer × ${ENREGISTREMENTS} : médiane ${enregistrements.medianeMs.toFixed(2)} ms, ` +
        `95e centile ${enregistrements.p95Ms.toFixed(2)} ms, total ${enregistrements.totalMs.toFixed(0)} ms (cible : médiane < 4 ms)`,
    );

    const debutRemplissage = performance.now();
    const total = await page.evaluate(
      (n) => window.korvelMesures.remplirJournal(n),
      ENTREES_JOURNAL,
    );
    console.log(
      `journal rempli à ${total} entrées en ${((performance.now() - debutRemplissage) / 1000).toFixed(1)} s`,
    );

    // The machine may be shared: the renderer's main-thread CPU time tells what wall time the
    // verification would take on an idle machine better than the wall clock does.
    const cdp = await chromium.contexte.newCDPSession(page);
    await cdp.send("Performance.enable");
    const tempsFilPrincipal = async () =>
      (await cdp.send("Performance.getMetrics")).metrics.find(
        (m) => m.name === "ThreadTime",
      )?.value ?? 0;
    for (let essai = 0; essai < ESSAIS_VERIFICATION; essai++) {
      const cpuAvant = await tempsFilPrincipal();
      const { resultat, dureeMs } = await page.evaluate(() =>
        window.korvelMesures.mesurerVerification(),
      );
      const cpuMs = ((await tempsFilPrincipal()) - cpuAvant) * 1000;
      console.log(
        `verifierJournal sur ${resultat.total} entrées (intact : ${String(resultat.intact)}) : ` +
          `${dureeMs.toFixed(0)} ms, dont ${cpuMs.toFixed(0)} ms de fil principal (cible : < 1500 ms)`,
      );
    }
  } finally {
    await chromium.fermer();
    await serveur.arreter();
    await rm(sortie, { recursive: true, force: true });
  }
});
