// Plain reads used everywhere. Writes of records go through `enregistrer` and `supprimer`.
import { baseLocale, surBaseLocale, TABLE_META, TABLE_PARAMETRES } from './base-locale';

export function lireTable<T = unknown>(table: string): Promise<T[]> {
  return surBaseLocale((base) => base.getAll(table)) as Promise<T[]>;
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
export async function lireParPlages<T = unknown>(
  table: string,
  index: string,
  plages: readonly PlageIndex[],
): Promise<T[]> {
  const lots = await surBaseLocale((base) => {
    const magasin = base.transaction(table).store.index(index);
    return Promise.all(plages.map((plage) => magasin.getAll(versIntervalle(plage))));
  });
  return lots.flat() as T[];
}
