// The list of remembered deletions that sync packages carry to other devices: one entry per
// <table>|<id>, in the order keys first entered the list, at most MAX_TOMBSTONES.
import type { IDBPTransaction } from 'idb';
import type { NomTableModule } from '../modules/types';
import { baseLocale, TABLE_META } from './base-locale';
import { META_TOMBSTONES } from './cles-stockage';
import type { IdEnregistrement, Tombstone } from './types';

// Older deletions fall off the start: a device that stays away longer than this many deletions
// may keep a record that was deleted elsewhere.
export const MAX_TOMBSTONES = 2000;

export function cleTombstone(table: string, id: string): string {
  return `${table}|${id}`;
}

function estTombstone(valeur: unknown): valeur is Tombstone {
  if (typeof valeur !== 'object' || valeur === null) return false;
  const candidat = valeur as Record<string, unknown>;
  return typeof candidat['table'] === 'string' && typeof candidat['id'] === 'string';
}

// A missing record or a value that is not a list reads as an empty list; entries without a table
// and an id cannot name a deletion and are left out.
export function tombstonesDepuis(valeur: unknown): Tombstone[] {
  return Array.isArray(valeur) ? valeur.filter(estTombstone) : [];
}

// A key already present keeps its place and takes the new values; new keys go to the end; then
// the oldest-placed entries are dropped down to the cap.
export function fusionnerTombstones(liste: readonly Tombstone[], recus: readonly Tombstone[]): Tombstone[] {
  const resultat = [...liste];
  const positions = new Map(
    resultat.map((tombstone, position) => [cleTombstone(tombstone.table, tombstone.id), position]),
  );
  for (const tombstone of recus) {
    const cle = cleTombstone(tombstone.table, tombstone.id);
    const position = positions.get(cle);
    if (position === undefined) {
      positions.set(cle, resultat.length);
      resultat.push(tombstone);
    } else {
      resultat[position] = tombstone;
    }
  }
  return resultat.length > MAX_TOMBSTONES ? resultat.slice(resultat.length - MAX_TOMBSTONES) : resultat;
}

export function marquerTombstones(
  liste: readonly Tombstone[],
  table: NomTableModule,
  ids: readonly IdEnregistrement[],
  deletedAt: string,
  deletedBy: string,
): Tombstone[] {
  return fusionnerTombstones(
    liste,
    ids.map((id) => ({ table, id, deleted_at: deletedAt, deleted_by: deletedBy })),
  );
}

type TransactionMeta = IDBPTransaction<unknown, string[], 'readwrite'>;

export async function lireTombstonesDans(transaction: TransactionMeta): Promise<Tombstone[]> {
  const enregistrement = (await transaction.objectStore(TABLE_META).get(META_TOMBSTONES)) as
    { valeur?: unknown } | undefined;
  return tombstonesDepuis(enregistrement?.valeur);
}

export async function ecrireTombstones(transaction: TransactionMeta, liste: readonly Tombstone[]): Promise<void> {
  await transaction.objectStore(TABLE_META).put({ cle: META_TOMBSTONES, valeur: liste });
}

// Re-created records are no longer deleted for synchronisation. The list is written only when an
// entry goes away.
export async function retirerTombstones(
  transaction: TransactionMeta,
  table: NomTableModule,
  ids: readonly IdEnregistrement[],
): Promise<void> {
  const liste = await lireTombstonesDans(transaction);
  const retires = new Set(ids);
  const restante = liste.filter((tombstone) => tombstone.table !== table || !retires.has(tombstone.id));
  if (restante.length !== liste.length) await ecrireTombstones(transaction, restante);
}

export async function lireTombstones(): Promise<Tombstone[]> {
  const base = await baseLocale();
  const enregistrement = (await base.get(TABLE_META, META_TOMBSTONES)) as { valeur?: unknown } | undefined;
  return tombstonesDepuis(enregistrement?.valeur);
}
