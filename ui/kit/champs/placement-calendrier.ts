// Where the date pop-over goes so that it stays inside the window: shifted left when it would run
// off the right edge (a date field in the right half of a phone), and above its input when there
// is no room below but room above. When neither side has room the page is scrolled to it.

export const MARGE_FENETRE = 8;

export interface Boite {
  readonly left: number;
  readonly right: number;
  readonly top: number;
  readonly bottom: number;
}

export interface Placement {
  /** How far to move the pop-over to the left, in px (0 when it fits). */
  readonly decalageGauche: number;
  readonly auDessus: boolean;
}

/**
 * `popover` is measured where it opened, below its input; `saisie` is the input's box, and the
 * pop-over above it would end `ecart` px over the input's top.
 */
export function placerCalendrier(
  popover: Boite,
  saisie: Boite,
  fenetre: { readonly largeur: number; readonly hauteur: number },
  ecart: number,
): Placement {
  const depassement = popover.right - (fenetre.largeur - MARGE_FENETRE);
  const decalageGauche = Math.max(0, Math.min(depassement, popover.left - MARGE_FENETRE));
  const hauteur = popover.bottom - popover.top;
  const tientDessous = popover.bottom <= fenetre.hauteur - MARGE_FENETRE;
  const tientDessus = saisie.top - ecart - hauteur >= MARGE_FENETRE;
  return { decalageGauche, auDessus: !tientDessous && tientDessus };
}
