// A month as the agenda draws it: its days with their entries, their place clashes and their
// person clashes. It is prepared where the month is read, the months read ahead included, so that
// showing a month is only drawing it. The person clashes of a month need its own calls and the
// calls of the days just around it, never the whole season: the troupe (plays and members) is read
// once for every month of an opened agenda.
import { tableDuModule } from '../../core/contrats/tables-modules';
import { TABLE_MEMBRES } from '../../core/donnees/tables-donnees';
import type { ValeursChamps } from '../../core/modules/types';
import { lireMembre } from '../../core/troupe/membres';
import { chargerEnregistrements, type SourceEnregistrements } from '../liste/chargement';
import {
  analyserAppels,
  appelsDes,
  messageConflitPersonne,
  troupeSaison,
  type SaisonAnalysee,
  type TroupeSaison,
} from '../troupe/saison';
import { joursEnConflit } from './conflits';
import { entreesDuMois, indexParJour, lireTablesMois, type EntreeAgenda } from './entrees';
import { decalerMois, isoJour, joursDuMois, type Mois } from './mois';

export interface JourAgenda {
  readonly jour: number;
  readonly iso: string;
  readonly entrees: readonly EntreeAgenda[];
  readonly conflit: boolean;
  /** The day's person clashes, as sentences; none when empty. */
  readonly personnes: readonly string[];
}

export interface MoisAgenda {
  readonly mois: Mois;
  /** The month's entries, in day order. */
  readonly entrees: readonly EntreeAgenda[];
  readonly jours: readonly JourAgenda[];
  /** The days ("AAAA-MM-JJ") of a clash of places. */
  readonly conflits: ReadonlySet<string>;
  /** The calls of the month and of the days around it with their person clashes: a day's call sheet. */
  readonly saison: SaisonAnalysee;
  /** Members' numbers by member id, for the call sheets' messages. */
  readonly telephones: ReadonlyMap<string, string>;
}

/** The troupe as every month of one opened agenda sees it. */
export interface TroupeAgenda extends TroupeSaison {
  readonly telephones: ReadonlyMap<string, string>;
}

const TROUPE_VIDE: TroupeAgenda = { ...troupeSaison([], []), telephones: new Map() };
const SAISON_VIDE = analyserAppels([], TROUPE_VIDE, 0);

export async function chargerTroupeAgenda(source: SourceEnregistrements): Promise<TroupeAgenda> {
  const [pieces, membres] = await Promise.all([
    chargerEnregistrements(tableDuModule('module1'), source),
    chargerEnregistrements(TABLE_MEMBRES, source),
  ]);
  const telephones = new Map(
    membres.map((brut) => {
      const membre = lireMembre(brut);
      return [membre.id, membre.telephone] as const;
    }),
  );
  return { ...troupeSaison(pieces, membres), telephones };
}

/** The calls of the month's days and of the day on each side, with the clashes of the month's
 * days and of the day after (which a call of the last day may meet), from tables read by
 * `lireTablesMois`. */
export function saisonDuMois(
  tables: Readonly<Record<string, readonly ValeursChamps[] | undefined>>,
  mois: Mois,
  troupe: TroupeSaison,
  tamponMinutes: number,
): SaisonAnalysee {
  const precedent = decalerMois(mois, -1);
  const veille = isoJour(precedent, joursDuMois(precedent).length);
  const lendemain = isoJour(decalerMois(mois, 1), 1);
  const seances = {
    repetitions: tables[tableDuModule('module2')] ?? [],
    representations: tables[tableDuModule('module3')] ?? [],
  };
  const appels = appelsDes(seances, troupe.pieces).filter((a) => a.iso >= veille && a.iso <= lendemain);
  const analyse = analyserAppels(appels, troupe, tamponMinutes);
  // The day before's own clashes would need the day before it: they belong to its month.
  return { ...analyse, conflits: analyse.conflits.filter((c) => c.iso > veille) };
}

function personnesParJour(saison: SaisonAnalysee): Map<string, string[]> {
  const parJour = new Map<string, string[]>();
  for (const conflit of saison.conflits) {
    const liste = parJour.get(conflit.iso);
    const message = messageConflitPersonne(conflit, saison);
    if (liste) liste.push(message);
    else parJour.set(conflit.iso, [message]);
  }
  return parJour;
}

/** Entries of other months are left out. */
export function composerMois(
  mois: Mois,
  entrees: readonly EntreeAgenda[],
  saison: SaisonAnalysee = SAISON_VIDE,
  telephones: ReadonlyMap<string, string> = TROUPE_VIDE.telephones,
): MoisAgenda {
  const parJour = indexParJour(entrees);
  const personnes = personnesParJour(saison);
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
    personnes: personnes.get(iso) ?? [],
  }));
  return { mois, entrees: jours.flatMap((j) => j.entrees), jours, conflits, saison, telephones };
}

export interface ContexteMois {
  readonly devise: string;
  /** The travel buffer of the settings, in minutes. */
  readonly tamponMinutes: number;
  readonly troupe: Promise<TroupeAgenda>;
}

export async function chargerMoisAgenda(
  source: SourceEnregistrements,
  mois: Mois,
  { devise, tamponMinutes, troupe }: ContexteMois,
): Promise<MoisAgenda> {
  const [tables, lue] = await Promise.all([lireTablesMois(source, mois), troupe]);
  return composerMois(
    mois,
    entreesDuMois(tables, mois, devise),
    saisonDuMois(tables, mois, lue, tamponMinutes),
    lue.telephones,
  );
}
