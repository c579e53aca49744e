import type { DefinitionModule, ValeursChamps } from '../../core/modules/types';
import { chargerEnregistrements, type SourceEnregistrements } from '../../workspace/liste/chargement';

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
