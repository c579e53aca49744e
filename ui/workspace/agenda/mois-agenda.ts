// A month as the agenda draws it: its days with their entries, their place clashes and their
// person clashes. It is prepared where the month is read, the months read ahead included, so that
// showing a month is only drawing it. The person clashes of a month need its own calls and those
// of the day before (one may end after midnight), never the whole season: the troupe (plays and
// members) is read once for every month of an opened agenda.
import { tableDuModule } from '../../core/contrats/tables-modules';
import { TABLE_MEMBRES } from '../../core/donnees/tables-donnees';
import type { ValeursChamps } from '../../core/modules/types';
import { lireMembre } from '../../core/troupe/membres';
import { chargerEnregistrements, type SourceEnregistrements } from '../liste/chargement';
import {
  analyserAppels,
  appelDeLEntree,
  messageConflitPersonne,
  SOURCES_SEANCES,
  troupeSaison,
  type AppelSaison,
  type SaisonAnalysee,
  type TroupeSaison,
} from '../troupe/saison';
import { joursEnConflit } from './conflits';
import { entreeDepuis, indexParJour, lireTablesMois, SOURCES_AGENDA, type EntreeAgenda } from './entrees';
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
  /** The calls of the month (and of the day before) with the month's person clashes: a day's call sheet. */
  readonly saison: SaisonAnalysee;
  /** Members' numbers by member id, for the call sheets' messages. */
  readonly telephones: ReadonlyMap<string, string>;
}

/** The troupe as every month of one opened agenda sees it. */
export interface TroupeAgenda extends TroupeSaison {
  readonly telephones: ReadonlyMap<string, string>;
}

export const TROUPE_VIDE: TroupeAgenda = { ...troupeSaison([], []), telephones: new Map() };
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

/** One pass over tables read by `lireTablesMois`: the month's entries, and the calls of its days
 * and of the day before. */
function parcourirMois(
  tables: Readonly<Record<string, readonly ValeursChamps[] | undefined>>,
  mois: Mois,
  devise: string,
  pieces: ReadonlyMap<string, ValeursChamps>,
): { entrees: EntreeAgenda[]; appels: AppelSaison[] } {
  const prefixe = isoJour(mois, 1).slice(0, 'AAAA-MM'.length);
  const veille = veilleDuMois(mois);
  const dernier = isoJour(mois, joursDuMois(mois).length);
  const entrees: EntreeAgenda[] = [];
  const appels: AppelSaison[] = [];
  for (const source of SOURCES_AGENDA) {
    const seance = SOURCES_SEANCES.find((s) => s.module.id === source.module.id);
    for (const enregistrement of tables[source.module.table] ?? []) {
      const entree = entreeDepuis(source, enregistrement, devise);
      if (!entree) continue;
      if (entree.iso.startsWith(prefixe)) entrees.push(entree);
      if (seance && entree.iso >= veille && entree.iso <= dernier) {
        appels.push(appelDeLEntree(seance, entree, enregistrement, pieces));
      }
    }
  }
  return { entrees, appels };
}

function veilleDuMois(mois: Mois): string {
  const precedent = decalerMois(mois, -1);
  return isoJour(precedent, joursDuMois(precedent).length);
}

/** The month's calls analysed, with the clashes of the month's days. */
function saisonDuMois(
  appels: readonly AppelSaison[],
  mois: Mois,
  troupe: TroupeSaison,
  tamponMinutes: number,
): SaisonAnalysee {
  const veille = veilleDuMois(mois);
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
  const { entrees, appels } = parcourirMois(tables, mois, devise, lue.pieces);
  return composerMois(mois, entrees, saisonDuMois(appels, mois, lue, tamponMinutes), lue.telephones);
}
