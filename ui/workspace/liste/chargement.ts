import type { Appareil, TableDonnees } from '../../core/appareil/appareil';
import type { PlageIndex } from '../../core/donnees/lectures';
import type { ValeursChamps } from '../../core/modules/types';
import { enTexte } from '../../core/formatage/texte';

// A screen's records, newest change first, from the device the screen was given. The module
// screens, the agenda and the form's warnings all read through here, so that a device shows the
// same records everywhere.

export type SourceEnregistrements = Pick<Appareil, 'lireTable' | 'lireParPlages'>;

/** The records whose indexed field `index` falls in one of `plages`. */
export interface SelectionIndex {
  readonly index: string;
  readonly plages: readonly PlageIndex[];
}

function plusRecentsDabord(enregistrements: readonly ValeursChamps[]): ValeursChamps[] {
  const modifies = enregistrements.map((enregistrement) => ({
    enregistrement,
    cle: enTexte(enregistrement['modifie_le']),
  }));
  modifies.sort((a, b) => (a.cle < b.cle ? 1 : a.cle > b.cle ? -1 : 0));
  return modifies.map((m) => m.enregistrement);
}

// With a selection, only a device that can read by index narrows the read: the others give the
// whole table, and the caller keeps what it wants.
export async function chargerEnregistrements(
  table: TableDonnees,
  { lireTable, lireParPlages }: SourceEnregistrements,
  selection?: SelectionIndex,
): Promise<ValeursChamps[]> {
  const stockes =
    selection && lireParPlages ? await lireParPlages(table, selection.index, selection.plages) : await lireTable(table);
  return plusRecentsDabord(stockes);
}
