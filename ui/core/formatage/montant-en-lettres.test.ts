import { describe, expect, it } from 'vitest';
import { montantEnLettres } from './montant-en-lettres';

describe('montantEnLettres', () => {
  it.each([
    [0, 'Zéro franc CFA'],
    [1, 'Un franc CFA'],
    [2, 'Deux francs CFA'],
    [16, 'Seize francs CFA'],
    [17, 'Dix-sept francs CFA'],
    [20, 'Vingt francs CFA'],
    [21, 'Vingt et un francs CFA'],
    [22, 'Vingt-deux francs CFA'],
    [30, 'Trente francs CFA'],
    [41, 'Quarante et un francs CFA'],
    [61, 'Soixante et un francs CFA'],
    [70, 'Soixante-dix francs CFA'],
    [71, 'Soixante et onze francs CFA'],
    [72, 'Soixante-douze francs CFA'],
    [79, 'Soixante-dix-neuf francs CFA'],
    [80, 'Quatre-vingts francs CFA'],
    [81, 'Quatre-vingt-un francs CFA'],
    [89, 'Quatre-vingt-neuf francs CFA'],
    [90, 'Quatre-vingt-dix francs CFA'],
    [91, 'Quatre-vingt-onze francs CFA'],
    [99, 'Quatre-vingt-dix-neuf francs CFA'],
    [100, 'Cent francs CFA'],
    [101, 'Cent un francs CFA'],
    [180, 'Cent quatre-vingts francs CFA'],
    [200, 'Deux cents francs CFA'],
    [201, 'Deux cent un francs CFA'],
    [999, 'Neuf cent quatre-vingt-dix-neuf francs CFA'],
    [1000, 'Mille francs CFA'],
    [1001, 'Mille un francs CFA'],
    [2000, 'Deux mille francs CFA'],
    [21000, 'Vingt et un mille francs CFA'],
    [80000, 'Quatre-vingt mille francs CFA'],
    [80080, 'Quatre-vingt mille quatre-vingts francs CFA'],
    [200000, 'Deux cent mille francs CFA'],
    [280000, 'Deux cent quatre-vingt mille francs CFA'],
    [650000, 'Six cent cinquante mille francs CFA'],
    [1000000, 'Un million francs CFA'],
    [2000000, 'Deux millions francs CFA'],
    [80000000, 'Quatre-vingts millions francs CFA'],
    [200000000, 'Deux cents millions francs CFA'],
    [1001000, 'Un million mille francs CFA'],
    [1234567, 'Un million deux cent trente-quatre mille cinq cent soixante-sept francs CFA'],
    [1000000000, 'Un milliard francs CFA'],
    [3000000001, 'Trois milliards un francs CFA'],
    [1e12, 'Mille milliards francs CFA'],
    [-1, 'Moins un franc CFA'],
    [-2500, 'Moins deux mille cinq cents francs CFA'],
    [2.5, 'Trois francs CFA'],
    [1.4, 'Un franc CFA'],
    [-0.4, 'Zéro franc CFA'],
  ])('%j → %j', (montant, attendu) => {
    expect(montantEnLettres(montant, 'FCFA')).toBe(attendu);
  });

  it.each([
    ['CDF', 1, 'Un franc congolais'],
    ['cdf', 5, 'Cinq francs congolais'],
    ['EUR', 1, 'Un euro'],
    ['€', 2, 'Deux euros'],
    ['USD', 1, 'Un dollar américain'],
    ['$', 3, 'Trois dollars américains'],
    ['XAF', 3, 'Trois francs CFA'],
    [undefined, 3, 'Trois francs CFA'],
  ])('devise %j, %j → %j', (devise, montant, attendu) => {
    expect(montantEnLettres(montant, devise)).toBe(attendu);
  });

  it('compte zéro pour ce qui n’est pas un nombre', () => {
    for (const valeur of [undefined, null, '', 'abc', Number.NaN, Number.POSITIVE_INFINITY, {}]) {
      expect(montantEnLettres(valeur, 'FCFA')).toBe('Zéro franc CFA');
    }
    expect(montantEnLettres('1500', 'FCFA')).toBe('Mille cinq cents francs CFA');
  });
});
