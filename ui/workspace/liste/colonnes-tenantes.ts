// How many of the module's columns the wide table shows, from the width of its frame alone: one
// record's content never takes a column away from every other record (its long words wrap inside
// its cell instead), and the columns left out are still in the record view.

const COLONNES_MINIMUM = 2;
// The check box column and the row's actions (stacked "Ouvrir" and pencil at their narrowest).
const LARGEUR_CASE_PX = 44;
const LARGEUR_ACTIONS_PX = 96;
// The narrowest a column may be and still hold a date, a short status or a figure on one line.
const LARGEUR_COLONNE_MINIMUM_PX = 64;

export function colonnesTenantes(largeurCadrePx: number, maximum: number): number {
  // Not measured yet: everything, as the first drawing of a wide window wants.
  if (largeurCadrePx <= 0) return maximum;
  const place = largeurCadrePx - LARGEUR_CASE_PX - LARGEUR_ACTIONS_PX;
  const tenantes = Math.floor(place / LARGEUR_COLONNE_MINIMUM_PX);
  return Math.max(Math.min(maximum, COLONNES_MINIMUM), Math.min(maximum, tenantes));
}

// Beyond this many characters a word is taken as one that cannot fit a column (an address, a
// link): it alone may break anywhere, every other word wraps between words.
export const MOT_LONG_CARACTERES = 18;

/** The text in pieces, each long word apart, so that only long words are drawn breakable. */
export function morceauxMotsLongs(texte: string): { texte: string; long: boolean }[] {
  const morceaux: { texte: string; long: boolean }[] = [];
  for (const mot of texte.split(/(\s+)/u)) {
    if (mot === '') continue;
    const long = mot.length > MOT_LONG_CARACTERES;
    const dernier = morceaux.at(-1);
    if (dernier && !dernier.long && !long) dernier.texte += mot;
    else morceaux.push({ texte: mot, long });
  }
  return morceaux;
}
