// Error correction codewords of a QR code: Reed–Solomon over GF(256), the field built on the
// polynomial x⁸ + x⁴ + x³ + x² + 1 with 2 as its generator, as QR codes require.
const POLYNOME_CORPS = 0x11d;

// Powers of the generator, written twice over so that a product never needs a modulo 255.
const PUISSANCES = new Uint8Array(510);
const LOGARITHMES = new Uint8Array(256);
for (let i = 0, valeur = 1; i < 255; i++) {
  PUISSANCES[i] = valeur;
  PUISSANCES[i + 255] = valeur;
  LOGARITHMES[valeur] = i;
  valeur <<= 1;
  if (valeur & 0x100) valeur ^= POLYNOME_CORPS;
}

function puissance(exposant: number): number {
  return PUISSANCES[exposant] ?? 0;
}

function logarithme(valeur: number): number {
  return LOGARITHMES[valeur] ?? 0;
}

export function multiplier(a: number, b: number): number {
  return a === 0 || b === 0 ? 0 : puissance(logarithme(a) + logarithme(b));
}

// (x − 2⁰)(x − 2¹)…(x − 2ⁿ⁻¹), highest degree first, its leading 1 left out.
function polynomeGenerateur(degre: number): Uint8Array {
  const coefficients = new Uint8Array(degre);
  coefficients[degre - 1] = 1;
  for (let racine = 0; racine < degre; racine++) {
    const facteur = puissance(racine);
    for (let i = 0; i < degre; i++) {
      const suivant = i + 1 < degre ? (coefficients[i + 1] ?? 0) : 0;
      coefficients[i] = multiplier(coefficients[i] ?? 0, facteur) ^ suivant;
    }
  }
  return coefficients;
}

/** The `nombre` correction codewords of one block: the remainder of its data times xⁿ by the generator. */
export function motsCorrection(donnees: Uint8Array, nombre: number): Uint8Array {
  const generateur = polynomeGenerateur(nombre);
  const reste = new Uint8Array(nombre);
  for (const octet of donnees) {
    const facteur = octet ^ (reste[0] ?? 0);
    reste.copyWithin(0, 1);
    reste[nombre - 1] = 0;
    for (let i = 0; i < nombre; i++) reste[i] = (reste[i] ?? 0) ^ multiplier(generateur[i] ?? 0, facteur);
  }
  return reste;
}
