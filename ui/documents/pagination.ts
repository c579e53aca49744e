// How the preview cuts a document into A4 sheets. A document of boxes or text is one sheet; a
// table runs over as many sheets as its rows need, each repeating the letterhead, title and
// head row, and only the last one closes with the totals, the sum in words and the signature.
import type { DefinitionDocument } from './definition';
import { constantesPage } from './pages';

export interface PageApercu {
  /** 1-based. */
  readonly numero: number;
  readonly total: number;
  /** Index of the first table row on this sheet, for the row's own alignment entries. */
  readonly premiereLigne: number;
  readonly lignes: readonly (readonly string[])[];
  readonly derniere: boolean;
}

export function pagesApercu(document: DefinitionDocument, certificat = false): readonly PageApercu[] {
  const lignes = document.lignes ?? [];
  const uneSeule =
    certificat ||
    (document.pairesFiche?.length ?? 0) > 0 ||
    (document.sections?.length ?? 0) > 0 ||
    lignes.length === 0;
  if (uneSeule) return [{ numero: 1, total: 1, premiereLigne: 0, lignes, derniere: true }];
  const parPage = constantesPage(document.orientation).lignesParPageApercu;
  const total = Math.ceil(lignes.length / parPage);
  return Array.from({ length: total }, (_, i) => ({
    numero: i + 1,
    total,
    premiereLigne: i * parPage,
    lignes: lignes.slice(i * parPage, (i + 1) * parPage),
    derniere: i === total - 1,
  }));
}
