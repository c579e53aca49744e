import type { PlageIndex } from '../../core/donnees/lectures';
import type { NomTableModule, ValeursChamps } from '../../core/modules/types';
import { enTexte } from '../../core/formatage/texte';
import type { LireTable } from '../formulaire/echanges';

// Where a screen's records come from: the local database on the main device and in training
// mode, else the tables last received from the main device. Newest change first. The module
// screens, the agenda and the form's warnings all read through here, so that a secondary device
// shows the same records everywhere once its tables are given.

export type TablesExternes = Readonly<Record<string, readonly ValeursChamps[] | undefined>>;

export type LireParPlages = (
  table: NomTableModule,
  index: string,
  plages: readonly PlageIndex[],
) => Promise<readonly ValeursChamps[]>;

export interface SourceEnregistrements {
  readonly modeFormation: boolean;
  readonly tablesExternes: TablesExternes | undefined;
  readonly lireTable: LireTable;
  readonly lireParPlages?: LireParPlages | undefined;
}

/** The records whose indexed field `index` falls in one of `plages`. */
export interface SelectionIndex {
  readonly index: string;
  readonly plages: readonly PlageIndex[];
}

const estFormation = (enregistrement: ValeursChamps) => enregistrement['est_formation'] === true;

function plusRecentsDabord(enregistrements: readonly ValeursChamps[]): ValeursChamps[] {
  const modifies = enregistrements.map((enregistrement) => ({
    enregistrement,
    cle: enTexte(enregistrement['modifie_le']),
  }));
  modifies.sort((a, b) => (a.cle < b.cle ? 1 : a.cle > b.cle ? -1 : 0));
  return modifies.map((m) => m.enregistrement);
}

// With a selection, only a local database that can read by index narrows the read: received tables
// and sources without an index reader give the whole table, and the caller keeps what it wants.
export async function chargerEnregistrements(
  table: NomTableModule,
  { modeFormation, tablesExternes, lireTable, lireParPlages }: SourceEnregistrements,
  selection?: SelectionIndex,
): Promise<ValeursChamps[]> {
  if (tablesExternes !== undefined && !modeFormation) {
    return plusRecentsDabord((tablesExternes[table] ?? []).filter((enregistrement) => !estFormation(enregistrement)));
  }
  const stockes =
    selection && lireParPlages ? await lireParPlages(table, selection.index, selection.plages) : await lireTable(table);
  return plusRecentsDabord(stockes.filter((enregistrement) => estFormation(enregistrement) === modeFormation));
}
