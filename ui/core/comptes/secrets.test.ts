import { describe, expect, it } from 'vitest';
import { egalEnTempsConstant, nettoyerPin, selAleatoire } from './secrets';

describe('selAleatoire', () => {
  it('donne 2n chiffres hexadécimaux minuscules, différents à chaque appel', () => {
    expect(selAleatoire()).toMatch(/^[0-9a-f]{32}$/);
    expect(selAleatoire(4)).toMatch(/^[0-9a-f]{8}$/);
    expect(new Set(Array.from({ length: 50 }, () => selAleatoire())).size).toBe(50);
  });
});

describe('nettoyerPin', () => {
  it.each([
    ['12a3b4c5d6e7f8', '123456'],
    ['1234567890', '123456'],
    [' 12 34 ', '1234'],
    ['abc', ''],
    ['١٢٣٤٥٦', ''],
    ['０１２３４５', ''],
  ])('garde de « %s » les six premiers chiffres : « %s »', (saisie, attendu) => {
    expect(nettoyerPin(saisie)).toBe(attendu);
  });
});

describe('egalEnTempsConstant', () => {
  it.each([
    ['abcd', 'abcd', true],
    ['abcd', 'abce', false],
    ['abcd', 'abc', false],
    ['', '', true],
    ['', 'a', false],
    ['a\u0000', 'a', false],
  ])('%s = %s : %s', (a, b, attendu) => {
    expect(egalEnTempsConstant(a, b)).toBe(attendu);
    expect(egalEnTempsConstant(b, a)).toBe(attendu);
  });
});
