// The record counts of the dashboard and the menus: per module, the records that are not
// training records (training data never shows in the real figures), and their sum.
import { listeModules } from '../../core/modules/liste-modules';
import type { IdModule, NomTableModule } from '../../core/modules/types';

export type ComptesModules = Readonly<Record<IdModule, number>>;

export type LireEnregistrements = (table: NomTableModule) => Promise<readonly Readonly<Record<string, unknown>>[]>;

export const COMPTES_VIDES: ComptesModules = { module1: 0, module2: 0, module3: 0, module4: 0, module5: 0 };

export async function compterEnregistrements(lire: LireEnregistrements): Promise<ComptesModules> {
  const comptes = await Promise.all(
    listeModules.map(async (module): Promise<[IdModule, number]> => {
      const enregistrements = await lire(module.table);
      return [module.id, enregistrements.filter((e) => e['est_formation'] !== true).length];
    }),
  );
  return { ...COMPTES_VIDES, ...Object.fromEntries(comptes) };
}

export function totalEnregistrements(comptes: ComptesModules): number {
  return Object.values(comptes).reduce((somme, n) => somme + n, 0);
}
