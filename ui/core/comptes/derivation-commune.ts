// What both ways of deriving a credential share: the parameters, the input checks and the output
// form. A stored `pin_hash_hex` must come out identical whichever way computed it.
import { hexVersOctets } from '../commun/hex';

export const ITERATIONS_PBKDF2 = 600_000;
export const OCTETS_CLE_DERIVEE = 32;
export const BITS_CLE_DERIVEE = OCTETS_CLE_DERIVEE * 8;

export interface DemandeDerivation {
  readonly secret: string;
  readonly selHex: string;
  readonly iterations: number;
}

export interface EntreesDerivation {
  readonly secret: Uint8Array<ArrayBuffer>;
  readonly sel: Uint8Array<ArrayBuffer>;
  readonly iterations: number;
}

const encodeur = new TextEncoder();

// Refuses what would give a key nobody could reproduce: a salt that is not hex bytes (it would be
// read differently by each implementation) or a count that is not a positive whole number.
export function preparerDerivation(demande: DemandeDerivation): EntreesDerivation {
  const sel = hexVersOctets(demande.selHex);
  if (!sel || sel.length === 0) throw new Error('Sel de dérivation invalide : hexadécimal attendu.');
  if (!Number.isSafeInteger(demande.iterations) || demande.iterations < 1) {
    throw new Error("Nombre d'itérations de dérivation invalide.");
  }
  return { secret: encodeur.encode(demande.secret), sel: new Uint8Array(sel), iterations: demande.iterations };
}
