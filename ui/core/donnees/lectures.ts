// Plain reads used everywhere. Writes of records go through `enregistrer` and `supprimer`.
import { baseLocale, TABLE_META, TABLE_PARAMETRES } from './base-locale';

export async function lireTable<T = unknown>(table: string): Promise<T[]> {
  const base = await baseLocale();
  return (await base.getAll(table)) as T[];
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
