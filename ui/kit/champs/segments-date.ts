// Double-clicking a date selects the day, the month or the year under the caret, so that one
// part can be retyped without touching the others.

export interface Segment {
  readonly debut: number;
  readonly fin: number;
}

const DELAI_DOUBLE_TOUCHE_MS = 320;
const FIN_JOUR = 2;
const FIN_MOIS = 5;

export function segmentSousCurseur(position: unknown): Segment {
  const curseur = typeof position === 'number' && Number.isFinite(position) ? position : 0;
  if (curseur <= FIN_JOUR) return { debut: 0, fin: 2 };
  if (curseur <= FIN_MOIS) return { debut: 3, fin: 5 };
  return { debut: 6, fin: 10 };
}

/** Two taps count as a double tap when the second comes strictly less than the delay after the first. */
export function estDoubleTouche(precedenteMs: number | undefined, maintenantMs: number): boolean {
  return precedenteMs !== undefined && maintenantMs - precedenteMs < DELAI_DOUBLE_TOUCHE_MS;
}
