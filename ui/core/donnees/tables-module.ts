// The guard in front of every record write: only the five module tables take records, never
// the accounts, settings, journal, bookkeeping or training tables, whatever text arrives from a
// screen, a file or another device.
import { moduleParTable } from '../modules/liste-modules';
import type { NomTableModule } from '../modules/types';

export function messageTableRefusee(table: string): string {
  return `La table « ${table} » n'est pas une table de module : écriture refusée.`;
}

export function exigerTableModule(table: string): asserts table is NomTableModule {
  if (typeof table !== 'string' || !moduleParTable(table)) throw new Error(messageTableRefusee(table));
}
