import { describe, expect, it } from 'vitest';
import { morceauxMotsLongs } from './mots-longs';

describe('mots longs de la liste large', () => {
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
