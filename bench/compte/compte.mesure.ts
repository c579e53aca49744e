// One PIN check (PBKDF2-HMAC-SHA-256, 600,000 iterations) in real Chromium, through WebCrypto
// and through the worker of pages without WebCrypto, each as a ratio to `openssl kdf` doing the
// same derivation in the same run (targets: WebCrypto within 1.3 ×, the worker within 5 ×).
// Run: cd ui && npm run bench -- compte
import { execFileSync } from "node:child_process";
import { mkdtemp, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import { lancerChromiumPersistant } from "../../ui/e2e/outils/navigateur";
import { servirDossier } from "../../ui/e2e/outils/serveur-statique";
import { mediane } from "../outils/statistiques";
import { CLE_ATTENDUE, mesurerOpenssl } from "../outils/ancre-pbkdf2";

const ESSAIS = 7;
const DOSSIER_UI = fileURLToPath(new URL("../../ui", import.meta.url));
const CONFIGURATION = fileURLToPath(
  new URL("./vite.config.mjs", import.meta.url),
);

test("deriverCle dans Chromium, rapportée à openssl kdf", async () => {
  const sortie = await mkdtemp(join(tmpdir(), "korvel-mesure-compte-"));
  execFileSync(
    "npx",
    ["vite", "build", "--config", CONFIGURATION, "--outDir", sortie],
    { cwd: DOSSIER_UI, stdio: "inherit" },
  );
  const serveur = await servirDossier(sortie);
  const chromium = await lancerChromiumPersistant();
  try {
    const page = await chromium.contexte.newPage();
    await page.goto(serveur.adresse);
    await page.waitForFunction(() => "korvelMesuresCompte" in window);

    const premiereWebCrypto = await page.evaluate(() =>
      window.korvelMesuresCompte.webcrypto(),
    );
    const premierTravailleur = await page.evaluate(() =>
      window.korvelMesuresCompte.travailleur(),
    );
    const openssl: number[] = [];
    const webcrypto: number[] = [];
    const travailleur: number[] = [];
    // Interleaved, so that a busy moment of the shared machine weighs on every path alike.
    for (let essai = 0; essai < ESSAIS; essai++) {
      openssl.push(mesurerOpenssl());
      const w = await page.evaluate(() =>
        window.korvelMesuresCompte.webcrypto(),
      );
      const t = await page.evaluate(() =>
        window.korvelMesuresCompte.travailleur(),
      );
      for (const { cle } of [w, t]) {
        if (cle !== CLE_ATTENDUE) throw new Error(`clé inattendue ${cle}`);
      }
      webcrypto.push(w.dureeMs);
      travailleur.push(t.dureeMs);
    }
    const gap = await page.evaluate(() =>
      window.korvelMesuresCompte.imagesPendantTravailleur(),
    );

    const ancre = mediane(openssl);
    const ligne = (nom: string, valeurs: number[], cible: number) => {
      const m = mediane(valeurs);
      console.log(
        `${nom} : médiane ${m.toFixed(0)} ms sur ${ESSAIS}, ${(m / ancre).toFixed(2)} × openssl (cible ${String(cible)} ×)`,
      );
    };
    console.log(
      `openssl kdf (ancre, processus compris) : médiane ${ancre.toFixed(0)} ms sur ${ESSAIS}`,
    );
    ligne("WebCrypto dans Chromium", webcrypto, 1.3);
    ligne("travailleur sans crypto.subtle", travailleur, 5);
    console.log(
      `premiers appels : WebCrypto ${premiereWebCrypto.dureeMs.toFixed(0)} ms, travailleur ${premierTravailleur.dureeMs.toFixed(0)} ms (démarrage du travailleur compris)`,
    );
    console.log(
      `plus long intervalle entre deux images de la page pendant le calcul du travailleur : ${gap.toFixed(0)} ms`,
    );
  } finally {
    await chromium.fermer();
    await serveur.arreter();
    await rm(sortie, { recursive: true, force: true });
  }
});
