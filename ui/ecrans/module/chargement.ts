import type { DefinitionModule, NomTableModule, ValeursChamps } from '../../core/modules/types';
import { enTexte } from '../../core/formatage/texte';
import type { LireTable } from '../../workspace/formulaire/echanges';

// Where the list's records come from: the local database on the main device and in training
// mode, else the tables last received from the main device. Newest change first.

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

// Tables named by `reference` fields, for their choice lists; one that cannot be read is empty.
export async function chargerTablesReference(
  module: DefinitionModule,
  source: SourceEnregistrements,
): Promise<Record<string, readonly ValeursChamps[]>> {
  const tables = [...new Set(module.champs.flatMap((champ) => (champ.reference ? [champ.reference] : [])))];
  const lues = await Promise.all(
    tables.map(async (table): Promise<[string, readonly ValeursChamps[]]> => {
      try {
        return [table, await chargerEnregistrements(table, source)];
      } catch {
        return [table, []];
      }
    }),
  );
  return Object.fromEntries(lues);
}
