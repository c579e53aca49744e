import type { EtatTri } from '../../../workspace/liste/tri';

// What each module's list looked like when it was last left, for as long as the application runs
// (never stored): coming back to a module finds the same search, filter, sort and scroll.

export interface MemoireListe {
  readonly recherche: string;
  readonly filtre: string;
  readonly tri: EtatTri;
  readonly defilement: number;
}

const memoires = new Map<string, MemoireListe>();

export function lireMemoireListe(moduleId: string): MemoireListe | undefined {
  return memoires.get(moduleId);
}

export function ecrireMemoireListe(moduleId: string, memoire: MemoireListe): void {
  memoires.set(moduleId, memoire);
}
