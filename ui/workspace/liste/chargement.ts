import type { NomTableModule, ValeursChamps } from '../../core/modules/types';
import { enTexte } from '../../core/formatage/texte';
import type { LireTable } from '../formulaire/echanges';

// Where a screen's records come from: the local database on the main device and in training
// mode, else the tables last received from the main device. Newest change first. The module
// screens, the agenda and the form's warnings all read through here, so that a secondary device
// shows the same records everywhere once its tables are given.

export type TablesExternes = Readonly<Record<string, readonly ValeursChamps[] | undefined>>;

export interface SourceEnregistrements {
  readonly modeFormation: boolean;
  readonly tablesExternes: TablesExternes | undefined;
  readonly lireTable: LireTable;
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

export async function chargerEnregistrements(
  table: NomTableModule,
  { modeFormation, tablesExternes, lireTable }: SourceEnregistrements,
): Promise<ValeursChamps[]> {
  if (tablesExternes !== undefined && !modeFormation) {
    return plusRecentsDabord((tablesExternes[table] ?? []).filter((enregistrement) => !estFormation(enregistrement)));
  }
  const stockes = await lireTable(table);
  return plusRecentsDabord(stockes.filter((enregistrement) => estFormation(enregistrement) === modeFormation));
}
