import { describe, expect, it } from 'vitest';
import type { DefinitionDocument, Orientation } from './definition';
import { pagesApercu } from './pagination';

const tableau = (n: number, orientation: Orientation): DefinitionDocument => ({
  titre: 'État',
  structure: { nomOrganisme: 'T' },
  entetes: ['A'],
  lignes: Array.from({ length: n }, (_, i) => [String(i)]),
  orientation,
});

describe('pages de l’aperçu', () => {
  it.each([
    [0, 'portrait', [0]],
    [1, 'portrait', [1]],
    [18, 'portrait', [18]],
    [19, 'portrait', [18, 1]],
    [40, 'portrait', [18, 18, 4]],
    [12, 'landscape', [12]],
    [13, 'landscape', [12, 1]],
  ] as const)('%i lignes en %s', (n, orientation, tailles) => {
    const pages = pagesApercu(tableau(n, orientation));
    expect(pages.map((page) => page.lignes.length)).toEqual(tailles);
    expect(pages.map((page) => page.derniere)).toEqual(tailles.map((_, i) => i === tailles.length - 1));
    expect(pages.every((page) => page.total === tailles.length)).toBe(true);
    expect(pages.at(-1)?.premiereLigne).toBe((tailles.length - 1) * (orientation === 'portrait' ? 18 : 12));
  });

  it('un document de paires, de sections ou un certificat tient sur une page', () => {
    const long = tableau(40, 'portrait');
    expect(pagesApercu({ ...long, pairesFiche: [{ libelle: 'a', valeur: 'b' }] })).toHaveLength(1);
    expect(pagesApercu({ ...long, sections: [{ titre: 's' }] })).toHaveLength(1);
    expect(pagesApercu(long, true)).toHaveLength(1);
  });
});
