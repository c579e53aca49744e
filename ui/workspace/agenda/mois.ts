// The month the agenda shows: French names, weeks starting on Monday, and the days of the grid.
import { joursDansMois } from '../../core/formatage/dates';
import { NOMS_MOIS } from '../../kit/champs/calendrier';

export interface Mois {
  readonly annee: number;
  /** 1 to 12. */
  readonly mois: number;
}

export const NOMS_JOURS = ['Lundi', 'Mardi', 'Mercredi', 'Jeudi', 'Vendredi', 'Samedi', 'Dimanche'] as const;

const JOURS_PAR_SEMAINE = 7;

const deux = (n: number) => String(n).padStart(2, '0');

export const moisDe = (date: Date): Mois => ({ annee: date.getFullYear(), mois: date.getMonth() + 1 });

export const memeMois = (a: Mois, b: Mois): boolean => a.annee === b.annee && a.mois === b.mois;

export function decalerMois({ annee, mois }: Mois, decalage: number): Mois {
  const rang = annee * 12 + (mois - 1) + decalage;
  return { annee: Math.floor(rang / 12), mois: (rang % 12) + 1 };
}

export const titreMois = ({ annee, mois }: Mois): string => `${NOMS_MOIS[mois - 1] ?? ''} ${String(annee)}`;

/** "AAAA-MM-JJ" of a day of the month. */
export const isoJour = ({ annee, mois }: Mois, jour: number): string =>
  `${String(annee).padStart(4, '0')}-${deux(mois)}-${deux(jour)}`;

/** Monday 0 … Sunday 6, for a day of the proleptic Gregorian calendar. */
export function rangJourSemaine(mois: Mois, jour: number): number {
  return (new Date(Date.UTC(mois.annee, mois.mois - 1, jour)).getUTCDay() + 6) % JOURS_PAR_SEMAINE;
}

/** The name of the day, "Jeudi 03/12/2026" style pieces for the phone list and the document. */
export const nomJour = (mois: Mois, jour: number): string => NOMS_JOURS[rangJourSemaine(mois, jour)] ?? '';

/** The month's days, 1 to its last. */
export const joursDuMois = (mois: Mois): number[] =>
  Array.from({ length: joursDansMois(mois.annee, mois.mois) }, (_, i) => i + 1);

/** The grid's weeks, Monday first: a day of the month, or undefined for the blank cells around it. */
export function semainesDuMois(mois: Mois): (number | undefined)[][] {
  const cellules: (number | undefined)[] = [
    ...Array.from({ length: rangJourSemaine(mois, 1) }, () => undefined),
    ...joursDuMois(mois),
  ];
  while (cellules.length % JOURS_PAR_SEMAINE !== 0) cellules.push(undefined);
  const semaines: (number | undefined)[][] = [];
  for (let i = 0; i < cellules.length; i += JOURS_PAR_SEMAINE) semaines.push(cellules.slice(i, i + JOURS_PAR_SEMAINE));
  return semaines;
}
