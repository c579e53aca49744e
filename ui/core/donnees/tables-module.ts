// The guard in front of every record write: only the tables of records (the five modules' and the
// troupe's members) take records, never the accounts, settings, journal, bookkeeping or training
// tables, whatever text arrives from a screen, a file or another device.
import type { NomTableModule } from '../modules/types';
import { tableDonnees } from './tables-donnees';

export function messageTableRefusee(table: string): string {
  return `La table « ${table} » n'est pas une table de module : écriture refusée.`;
}

export function exigerTableModule(table: string): asserts table is NomTableModule {
  if (typeof table !== 'string' || !tableDonnees(table)) throw new Error(messageTableRefusee(table));
}
