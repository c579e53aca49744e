// Salts, PIN input and the comparison of derived keys.
import { octetsVersHex } from '../commun/hex';

export const OCTETS_SEL = 16;
export const LONGUEUR_PIN = 6;
export const LONGUEUR_MOT_DE_PASSE_MIN = 6;

// `selAleatoire`: n random bytes of the platform's cryptographic generator, in lower-case hex.
export function selAleatoire(n: number = OCTETS_SEL): string {
  return octetsVersHex(crypto.getRandomValues(new Uint8Array(n)));
}

// What a PIN input keeps of what was typed or pasted: its digits, the first six only.
export function nettoyerPin(saisie: string): string {
  return saisie.replace(/[^0-9]/g, '').slice(0, LONGUEUR_PIN);
}

export function estPinValide(pin: string): boolean {
  return /^[0-9]{6}$/.test(pin);
}

// Compares two derived keys in a time that depends only on their lengths, so that a caller timing
// the answers learns nothing of how many leading characters matched.
export function egalEnTempsConstant(a: string, b: string): boolean {
  const longueur = Math.max(a.length, b.length);
  let difference = a.length ^ b.length;
  for (let i = 0; i < longueur; i++) difference |= (a.charCodeAt(i) || 0) ^ (b.charCodeAt(i) || 0);
  return difference === 0;
}
