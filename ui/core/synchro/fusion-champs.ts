// Merging two edits of one record made from the same base, field by field: a field only one side
// changed takes that side's value; a field both changed to different values is a conflict that a
// person resolves. Nothing is ever chosen silently between two different new values.
import type { Enregistrement } from '../donnees/types';

// Written by every save whatever the user changed: never a disagreement, never merged.
export const CLES_META: ReadonlySet<string> = new Set([
  'id',
  'op_uuid',
  'cree_le',
  'modifie_le',
  'version_enregistrement',
  'est_exemple',
  'est_formation',
]);

export type IssueFusion =
  // Both sides hold the same values: nothing to send, nothing to ask.
  | { readonly issue: 'identiques' }
  // `enregistrement`: the other side's record with this side's changed fields laid over it.
  | { readonly issue: 'fusion'; readonly enregistrement: Enregistrement; readonly champs: readonly string[] }
  | { readonly issue: 'conflit'; readonly champs: readonly string[] };

// An absent field reads as a value of its own, different from every JSON text.
const valeurDe = (enregistrement: Enregistrement, cle: string): string =>
  cle in enregistrement ? JSON.stringify((enregistrement as Record<string, unknown>)[cle]) : '';

export function fusionnerChamps(base: Enregistrement, local: Enregistrement, distant: Enregistrement): IssueFusion {
  const cles = new Set([...Object.keys(base), ...Object.keys(local), ...Object.keys(distant)]);
  const fusionne = new Map<string, unknown>(Object.entries(distant));
  const repris: string[] = [];
  const disputes: string[] = [];
  for (const cle of cles) {
    if (CLES_META.has(cle)) continue;
    const [b, l, d] = [valeurDe(base, cle), valeurDe(local, cle), valeurDe(distant, cle)];
    if (l === d || l === b) continue;
    if (d === b) {
      repris.push(cle);
      if (cle in local) fusionne.set(cle, (local as Record<string, unknown>)[cle]);
      else fusionne.delete(cle);
    } else disputes.push(cle);
  }
  if (disputes.length > 0) return { issue: 'conflit', champs: disputes.sort() };
  if (repris.length === 0) return { issue: 'identiques' };
  return { issue: 'fusion', enregistrement: Object.fromEntries(fusionne) as Enregistrement, champs: repris.sort() };
}

// The journal's words for a merge: which of the author's fields were laid over the other edit.
export const detailFusion = (champs: readonly string[]): string => `fusion=${champs.join(',')}`;
