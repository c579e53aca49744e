import { formerDate, joursDansMois, validerDate } from '../../core/formatage/dates';

// The calendar pop-over of the date input. Its grid is computed from the civil calendar alone,
// never from Date objects, so that no time zone can shift a day.

export const ANNEE_MIN_CALENDRIER = 1920;
export const ANNEE_MAX_CALENDRIER = 2050;
const PAS_DECENNIE = 10;
const JOURS_SEMAINE = 7;

export const NOMS_MOIS = [
  'Janvier',
  'Février',
  'Mars',
  'Avril',
  'Mai',
  'Juin',
  'Juillet',
  'Août',
  'Septembre',
  'Octobre',
  'Novembre',
  'Décembre',
] as const;
export const TETES_SEMAINE = ['Lu', 'Ma', 'Me', 'Je', 'Ve', 'Sa', 'Di'] as const;

export const ANNEES_CALENDRIER: readonly number[] = Array.from(
  { length: ANNEE_MAX_CALENDRIER - ANNEE_MIN_CALENDRIER + 1 },
  (_, index) => ANNEE_MIN_CALENDRIER + index,
);

export interface MoisAffiche {
  readonly annee: number;
  /** 1 to 12. */
  readonly mois: number;
}

export interface JourCalendrier {
  readonly annee: number;
  readonly mois: number;
  readonly jour: number;
}

const borner = (annee: number) => Math.min(ANNEE_MAX_CALENDRIER, Math.max(ANNEE_MIN_CALENDRIER, annee));

/** Parses a valid "JJ/MM/AAAA" value; undefined for anything validerDate refuses. */
export function jourDeValeur(valeur: unknown): JourCalendrier | undefined {
  const controle = validerDate(valeur);
  if (!controle.valide) return undefined;
  const [annee = 0, mois = 0, jour = 0] = controle.iso.split('-').map(Number);
  return { annee, mois, jour };
}

/**
 * The month shown when the pop-over opens: the value's month when the value is a valid date,
 * else today's. Typing accepts 1900–2100 but the year list stops at 1920–2050, so the year is
 * brought into the list.
 */
export function moisInitial(valeur: unknown, aujourdhui: string): MoisAffiche {
  const jour = jourDeValeur(valeur) ?? jourDeValeur(aujourdhui);
  if (!jour) return { annee: ANNEE_MIN_CALENDRIER, mois: 1 };
  return { annee: borner(jour.annee), mois: jour.mois };
}

export function decalerDecennie(affiche: MoisAffiche, sens: 1 | -1): MoisAffiche {
  return { ...affiche, annee: borner(affiche.annee + sens * PAS_DECENNIE) };
}

export function choisirMois(affiche: MoisAffiche, mois: number): MoisAffiche {
  return Number.isInteger(mois) && mois >= 1 && mois <= 12 ? { ...affiche, mois } : affiche;
}

export function choisirAnnee(affiche: MoisAffiche, annee: number): MoisAffiche {
  return Number.isInteger(annee) ? { ...affiche, annee: borner(annee) } : affiche;
}

/** Day of the week of a civil date, 0 for Monday to 6 for Sunday (Sakamoto's method). */
export function jourSemaineLundi(annee: number, mois: number, jour: number): number {
  const decalages = [0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4];
  const a = mois < 3 ? annee - 1 : annee;
  const dimancheZero =
    (a + Math.floor(a / 4) - Math.floor(a / 100) + Math.floor(a / 400) + (decalages[mois - 1] ?? 0) + jour) %
    JOURS_SEMAINE;
  return (dimancheZero + JOURS_SEMAINE - 1) % JOURS_SEMAINE;
}

/** Cells of the month's grid, weeks from Monday: null for the blanks before the 1st, then the days. */
export function grilleMois({ annee, mois }: MoisAffiche): readonly (number | null)[] {
  const blancs: null[] = Array.from({ length: jourSemaineLundi(annee, mois, 1) }, () => null);
  const jours = Array.from({ length: joursDansMois(annee, mois) }, (_, index) => index + 1);
  return [...blancs, ...jours];
}

export const valeurDuJour = ({ annee, mois }: MoisAffiche, jour: number): string => formerDate(annee, mois, jour);

export function estJourActif(affiche: MoisAffiche, jour: number, valeur: unknown): boolean {
  const courant = jourDeValeur(valeur);
  return (
    courant !== undefined && courant.annee === affiche.annee && courant.mois === affiche.mois && courant.jour === jour
  );
}
