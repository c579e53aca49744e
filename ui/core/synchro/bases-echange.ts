// The records as they were at the last sync package exchanged (sent or received), keyed by
// "<table>|<id>": when both installations then edit the same record, this common base tells which
// fields each side changed, so that edits of different fields merge and only a field changed on
// both sides reaches a person. Without a base the import keeps its rule by version number.
import { baseLocale, TABLE_META } from '../donnees/base-locale';
import { META_BASES_PAQUETS } from '../donnees/cles-stockage';
import { lireMeta } from '../donnees/lectures';
import { cleTombstone } from '../donnees/tombstones';
import type { Enregistrement } from '../donnees/types';
import { aUnIdTexte } from './fusion';

export type BasesEchange = ReadonlyMap<string, Enregistrement>;

export async function lireBases(): Promise<BasesEchange> {
  const valeur = await lireMeta(META_BASES_PAQUETS);
  const bases = new Map<string, Enregistrement>();
  if (typeof valeur !== 'object' || valeur === null || Array.isArray(valeur)) return bases;
  for (const [cle, enregistrement] of Object.entries(valeur as Record<string, unknown>)) {
    if (aUnIdTexte(enregistrement)) bases.set(cle, enregistrement);
  }
  return bases;
}

// After an export or an import: what was exchanged becomes the base of the next one.
export async function retenirBases(tables: Readonly<Record<string, readonly unknown[]>>): Promise<void> {
  const bases = new Map(await lireBases());
  for (const [table, enregistrements] of Object.entries(tables)) {
    for (const enregistrement of enregistrements) {
      if (aUnIdTexte(enregistrement)) bases.set(cleTombstone(table, enregistrement.id), enregistrement);
    }
  }
  await (await baseLocale()).put(TABLE_META, { cle: META_BASES_PAQUETS, valeur: Object.fromEntries(bases) });
}
