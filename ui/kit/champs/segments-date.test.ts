import { describe, expect, it } from 'vitest';
import { estDoubleTouche, segmentSousCurseur } from './segments-date';

describe('segmentSousCurseur', () => {
  it.each([
    [0, 0, 2],
    [2, 0, 2],
    [3, 3, 5],
    [5, 3, 5],
    [6, 6, 10],
    [10, 6, 10],
    [Number.NaN, 0, 2],
    [undefined, 0, 2],
  ])('curseur %j → %i–%i', (position, debut, fin) => {
    expect(segmentSousCurseur(position)).toEqual({ debut, fin });
  });
});

describe('estDoubleTouche', () => {
  it.each([
    [undefined, 1000, false],
    [1000, 1319, true],
    [1000, 1320, false],
    [1000, 5000, false],
  ])('%j puis %j → %j', (precedente, maintenant, attendu) => {
    expect(estDoubleTouche(precedente, maintenant)).toBe(attendu);
  });
});
