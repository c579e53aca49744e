import { describe, expect, it } from 'vitest';
import { premierNombreInexact } from './nombres-json';

describe('nombres d’un texte JSON', () => {
  it.each([
    ['{"budget": 1500, "reste": -2.5, "n": 9007199254740991}', undefined],
    ['{"budget": 99999999999999999999999}', '99999999999999999999999'],
    ['[1e23]', '1e23'],
    ['{"taux": 0.12345678901234567}', '0.12345678901234567'],
    ['{"texte": "99999999999999999999999 \\" 1e400"}', undefined],
    ['{"a": "x\\\\", "b": 9007199254740993}', '9007199254740993'],
  ])('%s → %s', (texte, attendu) => {
    expect(premierNombreInexact(texte)).toBe(attendu);
  });
});
