// Computed fields, filled from the other values of a record: the form recomputes them at every
// keystroke, the example records are stored with them already computed.
import type { DefinitionModule, ValeursChamps } from './types';

// Each computed field sees the fields computed before it, in field order.
export function recalculer<V extends ValeursChamps>(module: DefinitionModule, valeurs: V): V {
  let resultat = valeurs;
  for (const champ of module.champs) {
    if (champ.type === 'calcule' && champ.calcule) resultat = { ...resultat, [champ.cle]: champ.calcule(resultat) };
  }
  return resultat;
}
