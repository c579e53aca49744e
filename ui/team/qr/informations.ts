// The two small codes a reader decodes before the data: the format information (correction
// level and mask) and, from version 7, the version information. Each is protected by its own
// BCH code so that a reader can still trust it with a few modules misread.

const NIVEAU_L = 0b01;
const MASQUE = 0;
const GENERATEUR_FORMAT = 0b101_0011_0111; // x¹⁰ + x⁸ + x⁵ + x⁴ + x² + x + 1
// Spares every level and mask a format information of all light modules.
const MASQUE_FORMAT = 0b101_0100_0001_0010;
const GENERATEUR_VERSION = 0b1_1111_0010_0101; // x¹² + x¹¹ + x¹⁰ + x⁹ + x⁸ + x⁵ + x² + 1

// The value followed by the remainder of its division by the generator, over GF(2).
function avecReste(valeur: number, generateur: number): number {
  const degre = Math.floor(Math.log2(generateur));
  let reste = valeur << degre;
  for (let bit = Math.floor(Math.log2(reste || 1)); bit >= degre; bit--) {
    if ((reste >>> bit) & 1) reste ^= generateur << (bit - degre);
  }
  return (valeur << degre) | reste;
}

/** The 15 format bits for level L and mask pattern 0, the level's bits highest. */
export const FORMAT_L_MASQUE_0 = avecReste((NIVEAU_L << 3) | MASQUE, GENERATEUR_FORMAT) ^ MASQUE_FORMAT;

/** The 18 version bits of versions 7 and up. */
export function informationVersion(numero: number): number {
  return avecReste(numero, GENERATEUR_VERSION);
}
