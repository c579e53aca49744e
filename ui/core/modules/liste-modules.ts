// The five modules in their fixed order (the first opens at start-up, the phone bar shows the
// first three) and the lookups every other part of the interface goes through.
import { definitionCreations } from './creations';
import { definitionRepetitions } from './repetitions';
import { definitionRepresentations } from './representations';
import { definitionScenographie } from './scenographie';
import { definitionTresorerie } from './tresorerie';
import type { DefinitionChamp, DefinitionModule, IdModule, NomTableModule } from './types';

export const listeModules: readonly DefinitionModule[] = [
  definitionCreations,
  definitionRepetitions,
  definitionRepresentations,
  definitionScenographie,
  definitionTresorerie,
];

export function moduleParId(id: string): DefinitionModule | undefined {
  return listeModules.find((module) => module.id === id);
}

export function moduleParTable(table: string): DefinitionModule | undefined {
  return listeModules.find((module) => module.table === table);
}

// Turns outside text (a CSV choice, a mutation from another device) into a module table name,
// or none when it names no module table.
export function tableModule(texte: string): NomTableModule | undefined {
  return moduleParTable(texte)?.table;
}

export function estIdModule(texte: string): texte is IdModule {
  return moduleParId(texte) !== undefined;
}

export function champParCle(module: DefinitionModule, cle: string): DefinitionChamp | undefined {
  return module.champs.find((champ) => champ.cle === cle);
}

// Every module has exactly one field of type "statut"; its options also fill the status filter.
export function champStatut(module: DefinitionModule): DefinitionChamp | undefined {
  return module.champs.find((champ) => champ.type === 'statut');
}
