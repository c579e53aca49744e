// Plain reads used everywhere. Writes of records go through `enregistrer` and `supprimer`.
import { baseLocale, baseLocaleOuverte, TABLE_META, TABLE_PARAMETRES } from './base-locale';
import type { IDBPDatabase } from 'idb';

// With the connection open, the read is sent before this returns: a screen that starts it while
// rendering has the database working during the rest of that render, not after it.
export function lireTable<T = unknown>(table: string): Promise<T[]> {
  const ouverte = baseLocaleOuverte();
  const lecture = ouverte ? ouverte.getAll(table) : baseLocale().then((base) => base.getAll(table));
  return lecture as Promise<T[]>;
}

export async function lireParCle<T = unknown>(table: string, cle: string): Promise<T | undefined> {
  const base = await baseLocale();
  return (await base.get(table, cle)) as T | undefined;
}

async function lireValeur(table: string, cle: string): Promise<unknown> {
  const enregistrement = await lireParCle<{ valeur?: unknown }>(table, cle);
  return enregistrement?.valeur;
}

// Settings and bookkeeping records hold their content under `valeur`; an absent key gives undefined.
export function lireParametre(cle: string): Promise<unknown> {
  return lireValeur(TABLE_PARAMETRES, cle);
}

export function lireMeta(cle: string): Promise<unknown> {
  return lireValeur(TABLE_META, cle);
}

/** Index keys from `de` to `a`, both included; without `a`, to the end of the index. */
export interface PlageIndex {
  readonly de: string;
  readonly a?: string;
  readonly aExclu?: boolean;
}

const versIntervalle = ({ de, a, aExclu = false }: PlageIndex): IDBKeyRange =>
  a === undefined ? IDBKeyRange.lowerBound(de) : IDBKeyRange.bound(de, a, false, aExclu);

// Every range is read in one transaction, so that the answer is one state of the table. Ranges
// that overlap give their common records twice: callers pass ranges that do not.
// Sent at once when the connection is open, as `lireTable`.
export function lireParPlages<T = unknown>(table: string, index: string, plages: readonly PlageIndex[]): Promise<T[]> {
  const lire = (base: IDBPDatabase) => {
    const magasin = base.transaction(table).store.index(index);
    return Promise.all(plages.map((plage) => magasin.getAll(versIntervalle(plage))));
  };
  const ouverte = baseLocaleOuverte();
  const lots = ouverte ? lire(ouverte) : baseLocale().then(lire);
  return lots.then((l) => l.flat() as T[]);
}
