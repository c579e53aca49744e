// The five module tables as the host's server and the test scripts know them: all read from
// config/contrats.json, the one place where a table is named, so that a renamed table cannot
// leave the server refusing the interface's changes.
import contrats from '../../../config/contrats.json' with { type: 'json' };
import type { IdModule, NomTableModule } from '../modules/types';

export function tableDuModule(id: IdModule): NomTableModule {
  const module = contrats.modules.find((m) => m.id === id);
  if (!module) throw new Error(`Le module ${id} n'a pas de table dans config/contrats.json.`);
  return module.table as NomTableModule;
}
