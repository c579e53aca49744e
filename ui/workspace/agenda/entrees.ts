// What the troupe's agenda shows, read from the modules' own records: rehearsals, performances
// and payments still due, each on its day. Training records never appear; a record whose date
// the calendar does not know is left out rather than guessed.
import { retenirParTexte } from '../../core/commun/retenir';
import { plagesDatesDuMois } from '../../core/donnees/plages-dates';
import { validerDate } from '../../core/formatage/dates';
import { formaterMontant } from '../../core/formatage/nombres';
import { enTexte } from '../../core/formatage/texte';
import { enNombre } from '../../core/modules/indicateurs';
import { definitionRepetitions } from '../../core/modules/repetitions';
import { definitionRepresentations } from '../../core/modules/representations';
import { definitionTresorerie } from '../../core/modules/tresorerie';
import type { DefinitionModule, IdModule, ValeursChamps } from '../../core/modules/types';
import { chargerEnregistrements, type SourceEnregistrements } from '../liste/chargement';
import { normaliserRecherche } from '../liste/recherche';
import type { Mois } from './mois';

export type GenreEntree = 'repetition' | 'representation' | 'paiement';

export interface EntreeAgenda {
  readonly id: string;
  readonly moduleId: IdModule;
  readonly genre: GenreEntree;
  /** As stored, "JJ/MM/AAAA". */
  readonly date: string;
  /** "AAAA-MM-JJ": sorts and indexes by day. */
  readonly iso: string;
  readonly titre: string;
  readonly lieu: string;
  readonly detail: string;
  readonly statut: string;
  readonly reportee: boolean;
  readonly version: number;
}

export interface SourceAgenda {
  readonly module: DefinitionModule;
  readonly genre: GenreEntree;
  readonly date: string;
  readonly titre: string;
  readonly lieu?: string;
  readonly detail: (enregistrement: ValeursChamps, devise: string) => string;
  readonly retenir: (enregistrement: ValeursChamps) => boolean;
}

const toujours = () => true;

export const SOURCES_AGENDA: readonly SourceAgenda[] = [
  {
    module: definitionRepetitions,
    genre: 'repetition',
    date: 'date_seance',
    titre: 'piece_travaillee',
    lieu: 'lieu_plateau',
    detail: (e) => enTexte(e['etape_travail']).trim(),
    retenir: toujours,
  },
  {
    module: definitionRepresentations,
    genre: 'representation',
    date: 'date_spectacle',
    titre: 'spectacle_joue',
    lieu: 'lieu_diffusion',
    detail: () => '',
    retenir: toujours,
  },
  {
    module: definitionTresorerie,
    genre: 'paiement',
    date: 'date_operation',
    titre: 'partenaire_artiste',
    detail: (e, devise) => `Reste à payer : ${formaterMontant(enNombre(e['reste_a_payer']), devise)}`,
    // Only what is still owed belongs in a diary; settled operations are history.
    retenir: (e) => enNombre(e['reste_a_payer']) > 0,
  },
];

export const LIBELLES_GENRE: Readonly<Record<GenreEntree, string>> = {
  repetition: 'Répétition',
  representation: 'Représentation',
  paiement: 'Paiement dû',
};

// "Reportée" is offered by the rehearsal and performance lists; imported files may write it in
// another case or without its accent.
const REPORTEE = normaliserRecherche('Reportée');
// Statuses take a handful of values: each is normalised once, not once per record.
const reporteeParStatut = retenirParTexte((statut) => normaliserRecherche(statut) === REPORTEE);
export const estReportee = (statut: unknown): boolean => reporteeParStatut(enTexte(statut));
// A month's thousands of records carry a few dozen date texts: each is checked once.
const dateParTexte = retenirParTexte(validerDate);

export function entreeDepuis(source: SourceAgenda, enregistrement: ValeursChamps, devise: string) {
  if (enregistrement['est_formation'] === true || !source.retenir(enregistrement)) return undefined;
  const date = enTexte(enregistrement[source.date]).trim();
  const controle = dateParTexte(date);
  if (!controle.valide) return undefined;
  const statut = enTexte(enregistrement['statut']).trim();
  const version = Number(enregistrement['version_enregistrement']);
  return {
    id: enTexte(enregistrement['id']),
    moduleId: source.module.id,
    genre: source.genre,
    date,
    iso: controle.iso,
    titre: enTexte(enregistrement[source.titre]).trim(),
    lieu: source.lieu === undefined ? '' : enTexte(enregistrement[source.lieu]).trim(),
    detail: source.detail(enregistrement, devise),
    statut,
    reportee: estReportee(statut),
    version: Number.isInteger(version) && version > 0 ? version : 1,
  } satisfies EntreeAgenda;
}

/** The agenda's entries of the given tables (by table name), in day order, then in module order. */
export function entreesAgenda(
  tables: Readonly<Record<string, readonly ValeursChamps[] | undefined>>,
  devise: string,
): EntreeAgenda[] {
  const entrees: EntreeAgenda[] = [];
  for (const source of SOURCES_AGENDA) {
    for (const enregistrement of tables[source.module.table] ?? []) {
      const entree = entreeDepuis(source, enregistrement, devise);
      if (entree) entrees.push(entree);
    }
  }
  // Grouped by day rather than sorted: entries of one day keep the modules' order, and a month's
  // thousands of entries cost one pass and a sort of its few days.
  const parJour = indexParJour(entrees);
  return [...parJour.keys()].sort().flatMap((jour) => parJour.get(jour) ?? []);
}

/** All the agenda's entries of `sources`, read through the same source as the module screens. */
export async function chargerEntreesAgenda(
  source: SourceEnregistrements,
  devise: string,
  sources: readonly SourceAgenda[] = SOURCES_AGENDA,
): Promise<EntreeAgenda[]> {
  const tables = await Promise.all(
    sources.map(async (s) => [s.module.table, await chargerEnregistrements(s.module.table, source)] as const),
  );
  return entreesAgenda(Object.fromEntries(tables), devise);
}

// A call of a month's first day may meet a call of the day before that ends after midnight:
// rehearsals and performances are read with that day.
const JOURS_AVANT_SEANCES = 1;

/** The agenda's tables (by table name) as one month needs them: by the date indexes on this
 * device's database, whole from a secondary device's received tables in memory. */
export async function lireTablesMois(
  source: SourceEnregistrements,
  mois: Mois,
): Promise<Record<string, readonly ValeursChamps[]>> {
  const tables = await Promise.all(
    SOURCES_AGENDA.map(async (s) => {
      const avant = s.genre === 'paiement' ? 0 : JOURS_AVANT_SEANCES;
      const plages = plagesDatesDuMois(mois.annee, mois.mois, avant);
      return [s.module.table, await chargerEnregistrements(s.module.table, source, { index: s.date, plages })] as const;
    }),
  );
  return Object.fromEntries(tables);
}

/** Entries by "AAAA-MM-JJ" day, each day in the order given. */
export function indexParJour(entrees: readonly EntreeAgenda[]): Map<string, EntreeAgenda[]> {
  const index = new Map<string, EntreeAgenda[]>();
  for (const entree of entrees) {
    const jour = index.get(entree.iso);
    if (jour) jour.push(entree);
    else index.set(entree.iso, [entree]);
  }
  return index;
}
