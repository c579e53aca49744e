// Merging another installation's records into this one's, record by record by version number.
// Nothing is ever overwritten on a tie: two different records with the same version go to the
// user as a conflict.
import type { Enregistrement } from '../donnees/types';

export type SourceConflit = 'paquet' | 'wifi';

export interface ConflitSync {
  table: string;
  id: string;
  local: Enregistrement;
  distant: Enregistrement;
  source: SourceConflit;
  // Kept in the database until resolved (see conflits-gardes).
  garde?: true;
}

export interface ResultatFusion {
  ajoutes: Enregistrement[];
  remplaces: Enregistrement[];
  conflits: ConflitSync[];
}

// Two writes of the same content differ only in these: they are not a disagreement.
const CLES_SANS_DESACCORD = new Set(['modifie_le', 'op_uuid']);

// A record from a file or another device is only stored when it names itself with a text id.
export function aUnIdTexte(valeur: unknown): valeur is Enregistrement {
  if (typeof valeur !== 'object' || valeur === null || Array.isArray(valeur)) return false;
  const id = (valeur as Record<string, unknown>)['id'];
  return typeof id === 'string' && id !== '';
}

function version(enregistrement: Enregistrement): number | undefined {
  const valeur: unknown = enregistrement.version_enregistrement;
  return typeof valeur === 'number' && Number.isFinite(valeur) ? valeur : undefined;
}

function memeValeur(a: unknown, b: unknown): boolean {
  return JSON.stringify(a) === JSON.stringify(b);
}

export function differentsHorsMeta(a: Enregistrement, b: Enregistrement): boolean {
  const cles = new Set([...Object.keys(a), ...Object.keys(b)]);
  for (const cle of cles) {
    if (CLES_SANS_DESACCORD.has(cle)) continue;
    if (!(cle in a) || !(cle in b)) return true;
    if (!memeValeur((a as Record<string, unknown>)[cle], (b as Record<string, unknown>)[cle])) return true;
  }
  return false;
}

export function fusionner(
  locaux: readonly Enregistrement[],
  entrants: readonly unknown[],
  table: string,
): ResultatFusion {
  const parId = new Map(locaux.map((enregistrement) => [enregistrement.id as string, enregistrement]));
  const resultat: ResultatFusion = { ajoutes: [], remplaces: [], conflits: [] };
  for (const distant of entrants) {
    if (!aUnIdTexte(distant)) continue;
    const local = parId.get(distant.id);
    if (!local) {
      resultat.ajoutes.push(distant);
      continue;
    }
    const vLocale = version(local);
    const vDistante = version(distant);
    // A record without a version loses to one that has it; two without one are compared as equals.
    if (vDistante === undefined && vLocale !== undefined) continue;
    const ecart = (vDistante ?? 0) - (vLocale ?? 0);
    if (ecart > 0) resultat.remplaces.push(distant);
    else if (ecart === 0 && differentsHorsMeta(local, distant)) {
      resultat.conflits.push({ table, id: distant.id, local, distant, source: 'paquet' });
    }
  }
  return resultat;
}
