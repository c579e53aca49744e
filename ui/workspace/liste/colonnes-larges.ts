import type { TypeChamp } from '../../core/modules/types';

// The wide list's columns, as a function of its frame's width alone: the stylesheet hides, in a
// narrow frame, the columns given a rank here (rank 1 first, then rank 2). What one record holds
// never changes which columns show. What identifies a record (the first column) and its status
// are never hidden; the others go from the last one back.

export const RANGS_DE_RETRAIT = 2;

export function rangsDeRetrait(types: readonly (TypeChamp | undefined)[]): number[] {
  const rangs = types.map(() => 0);
  let rang = 1;
  for (let position = types.length - 1; position > 0 && rang <= RANGS_DE_RETRAIT; position -= 1) {
    if (types[position] === 'statut') continue;
    rangs[position] = rang;
    rang += 1;
  }
  return rangs;
}

export const classeRetrait = (rang: number | undefined) => (rang ? `korvel-retrait-${String(rang)}` : undefined);
