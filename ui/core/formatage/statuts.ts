import { contientUnDe, enTexte, listeMots } from './texte';

// A status is free text chosen from each module's own list, so its colour is guessed from the
// stem of the word: "Filage validé" reads as done, "À réparer" as pending, "En tournée" as neutral.

export type CouleurStatut = 'vert' | 'orange' | 'rouge' | 'gris' | '';

const FAMILLES: readonly (readonly [CouleurStatut, readonly string[]])[] = [
  // "Impayé" contains "pay": tested first, or an unpaid bill would show as settled.
  ['rouge', ['impay']],
  ['vert', listeMots('pay valid term actif service confirm conform vers')],
  ['orange', listeMots('attent cours bas planif garage répar repar partiel acquis déclar declar suivi')],
  ['rouge', listeMots('annul rejet retard suspend impay')],
  ['gris', listeMots('archiv clos clôtur')],
];

export function couleurStatut(statut: unknown): CouleurStatut {
  const minuscule = enTexte(statut).toLowerCase();
  return FAMILLES.find(([, fragments]) => contientUnDe(minuscule, fragments))?.[0] ?? '';
}

// Badges carry white text on these backgrounds, the same in both themes.
const FOND_BADGE_STATUT: Readonly<Record<CouleurStatut, string>> = {
  vert: '#15803D',
  orange: '#B45309',
  rouge: '#DC2626',
  gris: '#6B7280',
  '': '#2563EB',
};

export const fondBadgeStatut = (statut: unknown): string => FOND_BADGE_STATUT[couleurStatut(statut)];
