import { describe, expect, it } from 'vitest';
import { colonnesTenantes, morceauxMotsLongs } from './colonnes-tenantes';

describe('colonnes de la liste large', () => {
  it.each([
    [0, 6, 6],
    [520, 6, 5],
    [560, 6, 6],
    [1900, 6, 6],
    [300, 6, 2],
    [100, 1, 1],
  ])('cadre de %i px, %i colonnes au plus : %i', (largeur, maximum, attendu) => {
    expect(colonnesTenantes(largeur, maximum)).toBe(attendu);
  });

  it('met à part les seuls mots trop longs pour une colonne', () => {
    expect(morceauxMotsLongs('Le théâtre contemporain')).toEqual([{ texte: 'Le théâtre contemporain', long: false }]);
    expect(morceauxMotsLongs('voir https://exemple.example/programme ici')).toEqual([
      { texte: 'voir ', long: false },
      { texte: 'https://exemple.example/programme', long: true },
      { texte: ' ici', long: false },
    ]);
    expect(morceauxMotsLongs('')).toEqual([]);
  });
});
