// One PIN check in the program's own window (WebKitGTK's WebCrypto, as `deriverCle` calls it),
// as a ratio to `openssl kdf` in the same run (target: within 1.3 ×). Needs the built program.
// Run: cd ui && npm run bench -- compte-fenetre
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { demarrerAffichage, ouvrirProgramme } from '../../ui/e2e/outils/fenetre';
import { comparer } from '../outils/verdict';
import { CLE_ATTENDUE, mesurerOpenssl, PIN, SEL_HEX } from '../outils/ancre-pbkdf2';

const ESSAIS = 7;

// The same two WebCrypto calls as the application's derivation, timed inside the page.
const SCRIPT_DERIVATION = `
  const [pin, selHex, fin] = arguments;
  const sel = new Uint8Array(selHex.match(/../g).map((o) => parseInt(o, 16)));
  const debut = performance.now();
  crypto.subtle
    .importKey('raw', new TextEncoder().encode(pin), 'PBKDF2', false, ['deriveBits'])
    .then((cle) => crypto.subtle.deriveBits({ name: 'PBKDF2', hash: 'SHA-256', salt: sel, iterations: 600000 }, cle, 256))
    .then((bits) => {
      const cle = [...new Uint8Array(bits)].map((o) => o.toString(16).padStart(2, '0')).join('');
      fin({ dureeMs: performance.now() - debut, cle });
    }, (e) => fin({ dureeMs: -1, cle: String(e) }));`;

test('deriverCle dans la fenêtre du programme, rapportée à openssl kdf', async () => {
  const affichage = await demarrerAffichage();
  const dossier = await mkdtemp(join(tmpdir(), 'korvel-mesure-compte-'));
  try {
    const fenetre = await ouvrirProgramme({
      affichage,
      environnement: { LOCALAPPDATA: join(dossier, 'local'), TMPDIR: dossier },
    });
    try {
      await fenetre.attendre("document.readyState === 'complete'");
      const deriver = () => fenetre.executerAsync<{ dureeMs: number; cle: string }>(SCRIPT_DERIVATION, PIN, SEL_HEX);
      const premiere = await deriver();
      const openssl: number[] = [];
      const fenetreMs: number[] = [];
      for (let essai = 0; essai < ESSAIS; essai++) {
        openssl.push(mesurerOpenssl());
        const { dureeMs, cle } = await deriver();
        if (cle !== CLE_ATTENDUE) throw new Error(`clé inattendue ${cle}`);
        fenetreMs.push(dureeMs);
      }
      comparer('PIN : WebCrypto dans la fenêtre / openssl kdf', fenetreMs, openssl, 1.3);
      console.log(`premier appel dans la fenêtre : ${premiere.dureeMs.toFixed(0)} ms`);
    } finally {
      await fenetre.fermer();
    }
  } finally {
    await affichage.arreter();
    await rm(dossier, { recursive: true, force: true });
  }
});
