// What a long work's bar tells screen readers: its start, then a step whenever a tenth more is done
// or a few seconds have gone by, and its last page. Told at every page, a 295-page print would be
// 295 announcements queued behind one another, the reader never catching up.

export const PART_ANNONCEE = 10;
export const DELAI_ANNONCE_MS = 5_000;

export interface Annonce {
  readonly texte: string;
  /** The tenth of the work reached when it was told; -1 while the amount of work is unknown. */
  readonly part: number;
  readonly instant: number;
}

interface Avancement {
  readonly page: number;
  readonly pages: number;
}

const partAtteinte = (avancement: Avancement | undefined): number =>
  avancement && avancement.pages > 0 ? Math.floor((avancement.page * PART_ANNONCEE) / avancement.pages) : -1;

/** The announcement to show now: `precedente` kept, or the new text when it is worth telling. */
export function annonceSuivante(
  precedente: Annonce | undefined,
  texte: string,
  avancement: Avancement | undefined,
  instant: number,
): Annonce {
  const part = partAtteinte(avancement);
  if (!precedente) return { texte, part, instant };
  if (texte === precedente.texte) return precedente;
  const fin = avancement !== undefined && avancement.page >= avancement.pages;
  return fin || part !== precedente.part || instant - precedente.instant >= DELAI_ANNONCE_MS
    ? { texte, part, instant }
    : precedente;
}
