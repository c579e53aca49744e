// SHA-256 of the journal's texts, through the web view's WebCrypto.
import { octetsVersHex } from '../commun/hex';
import { webCryptoDisponible } from '../commun/webcrypto';

export const LONGUEUR_EMPREINTE_HEX = 64;
export const EMPREINTE_INITIALE = '0'.repeat(LONGUEUR_EMPREINTE_HEX);

// Digests are started this many at a time: each awaited digest costs a fixed round trip to the
// crypto thread, which dominates for short texts, so overlapping them is what makes verifying a
// long journal fast; a bounded batch keeps the pending work (and memory) small.
export const TAILLE_LOT_EMPREINTES = 1024;

const encodeur = new TextEncoder();

function subtil(): SubtleCrypto {
  const subtle = webCryptoDisponible();
  if (!subtle) throw new Error('Empreinte SHA-256 indisponible : ce navigateur ne fournit pas WebCrypto ici.');
  return subtle;
}

function enHex(tampon: ArrayBuffer): string {
  return octetsVersHex(new Uint8Array(tampon));
}

export async function sha256Hex(texte: string): Promise<string> {
  return enHex(await subtil().digest('SHA-256', encodeur.encode(texte)));
}

export async function sha256HexEnLots(textes: readonly string[]): Promise<string[]> {
  const subtle = subtil();
  const resultats: string[] = [];
  for (let debut = 0; debut < textes.length; debut += TAILLE_LOT_EMPREINTES) {
    const lot = textes.slice(debut, debut + TAILLE_LOT_EMPREINTES);
    const empreintes = await Promise.all(lot.map((texte) => subtle.digest('SHA-256', encodeur.encode(texte))));
    for (const empreinte of empreintes) resultats.push(enHex(empreinte));
  }
  return resultats;
}
