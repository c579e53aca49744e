import type { DefinitionModule, ValeursChamps } from '../../core/modules/types';
import type { SourceEnregistrements } from '../liste/chargement';

// Warnings a module may show under its fields while a record is typed. They never block a save:
// the form only shows them. The module screen asks for them once per opened form, with the same
// source of records as its list and the device's travel time between places (on a phone, the main
// device's), and then recomputes them from the values at every change.

/** Lines of warning by field key. */
export type AvertissementsChamps = Readonly<Record<string, readonly string[]>>;

export type CalculAvertissements = (valeurs: ValeursChamps, idEdite: string | undefined) => AvertissementsChamps;

/** Undefined when the module has nothing to warn about. */
export type PreparerAvertissements = (
  module: DefinitionModule,
  source: SourceEnregistrements,
  tamponMinutes: number,
) => Promise<CalculAvertissements | undefined>;

export const AUCUN_AVERTISSEMENT: AvertissementsChamps = {};
