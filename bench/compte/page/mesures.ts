// Runs inside Chromium: one PIN check's derivation (600,000 iterations) through WebCrypto, and
// through the worker that pages without WebCrypto use.
import { deriverAvecWebCrypto } from '../../../ui/core/comptes/derivation';
import { ITERATIONS_PBKDF2 } from '../../../ui/core/comptes/derivation-commune';
import { deriverDansTravailleur } from '../../../ui/core/comptes/travailleur-derivation';

const DEMANDE = {
  secret: '123456',
  selHex: '00112233445566778899aabbccddeeff',
  iterations: ITERATIONS_PBKDF2,
};

async function chronometrer(deriver: () => Promise<string>): Promise<{ dureeMs: number; cle: string }> {
  const debut = performance.now();
  const cle = await deriver();
  return { dureeMs: performance.now() - debut, cle };
}

// The page's own frames while the worker derives: the longest gap tells whether the page froze.
async function plusLongIntervalleImages(travail: Promise<unknown>): Promise<number> {
  const etat = { fini: false };
  void travail.finally(() => {
    etat.fini = true;
  });
  let precedente = performance.now();
  let plusLong = 0;
  while (!etat.fini) {
    const image = await new Promise<number>((r) => requestAnimationFrame(r));
    plusLong = Math.max(plusLong, image - precedente);
    precedente = image;
  }
  return plusLong;
}

declare global {
  interface Window {
    korvelMesuresCompte: typeof mesures;
  }
}

const mesures = {
  webcrypto: () => chronometrer(() => deriverAvecWebCrypto(crypto.subtle, DEMANDE)),
  travailleur: () => chronometrer(() => deriverDansTravailleur(DEMANDE)),
  imagesPendantTravailleur: () => plusLongIntervalleImages(deriverDansTravailleur(DEMANDE)),
};

window.korvelMesuresCompte = mesures;
