// The answers of a pure function of a text, kept: for lookups asked thousands of times over a few
// distinct texts (a list's columns, statuses, places). The bound only guards against texts made
// up by imported files: past it, what was kept is forgotten and kept again.
export const RETENUES_MAX = 512;

export function retenirParTexte<R>(calculer: (texte: string) => R, maximum = RETENUES_MAX): (texte: string) => R {
  const retenues = new Map<string, R>();
  return (texte) => {
    if (retenues.has(texte)) return retenues.get(texte) as R;
    if (retenues.size >= maximum) retenues.clear();
    const reponse = calculer(texte);
    retenues.set(texte, reponse);
    return reponse;
  };
}
