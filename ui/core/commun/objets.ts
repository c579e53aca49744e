// Whatever arrives from storage, a file or the network is unknown until checked: this is the one
// check that a value is a plain object whose keys can be read (arrays and null are not).
export const estObjet = (valeur: unknown): valeur is Record<string, unknown> =>
  typeof valeur === 'object' && valeur !== null && !Array.isArray(valeur);
