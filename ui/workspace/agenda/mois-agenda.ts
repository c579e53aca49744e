// A month as the agenda draws it: its days with their entries and clashes. It is prepared where the
// month is read, the months read ahead included, so that showing a month is only drawing it.
import { joursEnConflit } from './conflits';
import { chargerEntreesMois, indexParJour, type EntreeAgenda } from './entrees';
import type { SourceEnregistrements } from '../liste/chargement';
import { isoJour, joursDuMois, type Mois } from './mois';

export interface JourAgenda {
  readonly jour: number;
  readonly iso: string;
  readonly entrees: readonly EntreeAgenda[];
  readonly conflit: boolean;
}

export interface MoisAgenda {
  readonly mois: Mois;
  /** The month's entries, in day order. */
  readonly entrees: readonly EntreeAgenda[];
  readonly jours: readonly JourAgenda[];
  /** The days ("AAAA-MM-JJ") of a clash of places. */
  readonly conflits: ReadonlySet<string>;
}

/** Entries of other months are left out. */
export function composerMois(mois: Mois, entrees: readonly EntreeAgenda[]): MoisAgenda {
  const parJour = indexParJour(entrees);
  const duMois = new Map(
    joursDuMois(mois).map((jour) => [isoJour(mois, jour), parJour.get(isoJour(mois, jour)) ?? []] as const),
  );
  // Clashes are looked for in the month only: a change of month stays a small piece of work.
  const conflits = joursEnConflit(duMois);
  const jours = [...duMois].map(([iso, entreesJour], rang) => ({
    jour: rang + 1,
    iso,
    entrees: entreesJour,
    conflit: conflits.has(iso),
  }));
  return { mois, entrees: jours.flatMap((j) => j.entrees), jours, conflits };
}

export async function chargerMoisAgenda(
  source: SourceEnregistrements,
  mois: Mois,
  devise: string,
): Promise<MoisAgenda> {
  return composerMois(mois, await chargerEntreesMois(source, mois, devise));
}
