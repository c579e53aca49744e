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

export interface SaisieEnPlace {
  readonly valeur: string;
  readonly debut: number;
  readonly fin: number;
}

const DATE_COMPLETE = /^\d{2}\/\d{2}\/\d{4}$/;
const SEGMENTS: readonly Segment[] = [
  { debut: 0, fin: 2 },
  { debut: 3, fin: 5 },
  { debut: 6, fin: 10 },
];

/**
 * Digits typed over a selection inside one part of a complete date overwrite that part in place:
 * the first digit replaces the first selected character and the rest of the selection stays
 * selected, so "14" selected and "0", "5" typed give "04", then "05" with the caret after the day.
 * Answers nothing when the plain mask should handle the keystroke (no full date, an empty
 * selection, a selection across a slash, something other than digits).
 */
export function ecraserDansSegment(
  valeur: string,
  debut: number,
  fin: number,
  tape: string,
): SaisieEnPlace | undefined {
  if (!DATE_COMPLETE.test(valeur) || fin <= debut || !/^\d+$/.test(tape)) return undefined;
  const segment = SEGMENTS.find((s) => debut >= s.debut && fin <= s.fin);
  if (!segment) return undefined;
  const chiffres = tape.slice(0, fin - debut);
  const apres = debut + chiffres.length;
  const resultat = valeur.slice(0, debut) + chiffres + valeur.slice(apres);
  return apres < fin ? { valeur: resultat, debut: apres, fin } : { valeur: resultat, debut: apres, fin: apres };
}
