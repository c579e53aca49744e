// The `formation` table: one result row per learner and module, written whole at every
// evaluation. Rows are kept on this device only; packages and snapshots never carry them.
import type { IdModule } from '../modules/types';
import { baseLocale, TABLE_FORMATION } from './base-locale';

export type EtatFormation = 'reussi' | 'en_cours';

export interface LigneFormation {
  /** "{apprenant}::{moduleId}". */
  readonly id: string;
  readonly apprenant_id: string;
  readonly module_id: IdModule;
  readonly etat: EtatFormation;
  readonly note: number;
  /** "JJ/MM/AAAA" of the first pass. */
  readonly date_reussite?: string;
  readonly date_delivrance?: string;
  readonly reference: string;
}

export const idLigneFormation = (apprenant: string, moduleId: IdModule): string => `${apprenant}::${moduleId}`;

export async function lireLignesFormation(apprenant: string): Promise<LigneFormation[]> {
  const base = await baseLocale();
  return (await base.getAllFromIndex(TABLE_FORMATION, 'apprenant_id', apprenant)) as LigneFormation[];
}

export async function ecrireLigneFormation(ligne: LigneFormation): Promise<void> {
  const base = await baseLocale();
  await base.put(TABLE_FORMATION, ligne);
}
