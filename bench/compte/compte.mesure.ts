// One PIN check (PBKDF2-HMAC-SHA-256, 600,000 iterations) in real Chromium, through WebCrypto
// and through the worker of pages without WebCrypto, each as a ratio to `openssl kdf` doing the
// same derivation in the same run (targets: WebCrypto within 1.3 ×, the worker within 5 ×).
// Run: cd ui && npm run bench -- compte
import { lancerChromiumPersistant } from '../../ui/e2e/outils/navigateur';
import { servirPageMesure } from '../outils/page-mesure';
import { comparer } from '../outils/verdict';
import { CLE_ATTENDUE, mesurerOpenssl } from '../outils/ancre-pbkdf2';

const ESSAIS = 7;

test('deriverCle dans Chromium, rapportée à openssl kdf', async () => {
  const serveur = await servirPageMesure(new URL('./page', import.meta.url));
  const chromium = await lancerChromiumPersistant();
  try {
    const page = await chromium.contexte.newPage();
    await page.goto(serveur.adresse);
    await page.waitForFunction(() => 'korvelMesuresCompte' in window);

    const premiereWebCrypto = await page.evaluate(() => window.korvelMesuresCompte.webcrypto());
    const premierTravailleur = await page.evaluate(() => window.korvelMesuresCompte.travailleur());
    const openssl: number[] = [];
    const webcrypto: number[] = [];
    const travailleur: number[] = [];
    // Interleaved, so that a busy moment of the shared machine weighs on every path alike.
    for (let essai = 0; essai < ESSAIS; essai++) {
      openssl.push(mesurerOpenssl());
      const w = await page.evaluate(() => window.korvelMesuresCompte.webcrypto());
      const t = await page.evaluate(() => window.korvelMesuresCompte.travailleur());
      for (const { cle } of [w, t]) {
        if (cle !== CLE_ATTENDUE) throw new Error(`clé inattendue ${cle}`);
      }
      webcrypto.push(w.dureeMs);
      travailleur.push(t.dureeMs);
    }
    const gap = await page.evaluate(() => window.korvelMesuresCompte.imagesPendantTravailleur());

    comparer('PIN : WebCrypto dans Chromium / openssl kdf', webcrypto, openssl, 1.3);
    comparer('PIN : travailleur sans crypto.subtle / openssl kdf', travailleur, openssl, 5);
    console.log(
      `premiers appels : WebCrypto ${premiereWebCrypto.dureeMs.toFixed(0)} ms, travailleur ${premierTravailleur.dureeMs.toFixed(0)} ms (démarrage du travailleur compris)`,
    );
    console.log(
      `plus long intervalle entre deux images de la page pendant le calcul du travailleur : ${gap.toFixed(0)} ms`,
    );
  } finally {
    await chromium.fermer();
    await serveur.arreter();
  }
});
