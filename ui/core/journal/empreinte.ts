// SHA-256 of the journal's texts, through the web view's WebCrypto where the page has it.
import { octetsVersHex } from '../commun/hex';
import { webCryptoDisponible } from '../commun/webcrypto';

export const LONGUEUR_EMPREINTE_HEX = 64;
export const EMPREINTE_INITIALE = '0'.repeat(LONGUEUR_EMPREINTE_HEX);

// Digests are started this many at a time: each awaited digest costs a fixed round trip to the
// crypto thread, which dominates for short texts, so overlapping them is what makes verifying a
// long journal fast; a bounded batch keeps the pending work (and memory) small.
export const TAILLE_LOT_EMPREINTES = 1024;

const encodeur = new TextEncoder();

type Digest = (octets: Uint8Array<ArrayBuffer>) => Promise<ArrayBuffer | Uint8Array>;

// A team member's page over plain http has no WebCrypto: its training records are chained with
// the same SHA-256 in JavaScript, loaded only on such pages.
async function digest(): Promise<Digest> {
  const subtle = webCryptoDisponible();
  if (subtle) return (octets) => subtle.digest('SHA-256', octets);
  const { sha256 } = await import('@noble/hashes/sha2.js');
  return (octets) => Promise.resolve(sha256(octets));
}

function enHex(empreinte: ArrayBuffer | Uint8Array): string {
  return octetsVersHex(empreinte instanceof Uint8Array ? empreinte : new Uint8Array(empreinte));
}

export async function sha256Hex(texte: string): Promise<string> {
  return enHex(await (await digest())(encodeur.encode(texte)));
}

export async function sha256HexEnLots(textes: readonly string[]): Promise<string[]> {
  const calculer = await digest();
  const resultats: string[] = [];
  for (let debut = 0; debut < textes.length; debut += TAILLE_LOT_EMPREINTES) {
    const lot = textes.slice(debut, debut + TAILLE_LOT_EMPREINTES);
    const empreintes = await Promise.all(lot.map((texte) => calculer(encodeur.encode(texte))));
    for (const empreinte of empreintes) resultats.push(enHex(empreinte));
  }
  return resultats;
}
