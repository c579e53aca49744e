import { describe, expect, it } from 'vitest';
import { ecraserDansSegment, estDoubleTouche, segmentSousCurseur } from './segments-date';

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

describe('ecraserDansSegment', () => {
  it.each([
    ['jour, premier chiffre', '14/12/2026', 0, 2, '0', { valeur: '04/12/2026', debut: 1, fin: 2 }],
    ['jour, second chiffre', '04/12/2026', 1, 2, '5', { valeur: '05/12/2026', debut: 2, fin: 2 }],
    ['mois', '14/12/2026', 3, 5, '0', { valeur: '14/02/2026', debut: 4, fin: 5 }],
    ['année, quatre chiffres d’un coup', '14/12/2026', 6, 10, '1999', { valeur: '14/12/1999', debut: 10, fin: 10 }],
    ['chiffres en trop coupés à la sélection', '14/12/2026', 0, 2, '123', { valeur: '12/12/2026', debut: 2, fin: 2 }],
  ])('%s', (_cas, valeur, debut, fin, tape, attendu) => {
    expect(ecraserDansSegment(valeur, debut, fin, tape)).toEqual(attendu);
  });

  it.each([
    ['date incomplète', '14/12/20', 0, 2, '0'],
    ['sélection vide', '14/12/2026', 1, 1, '0'],
    ['sélection à cheval sur une barre', '14/12/2026', 1, 4, '0'],
    ['autre chose que des chiffres', '14/12/2026', 0, 2, 'a'],
  ])('laisse faire le masque : %s', (_cas, valeur, debut, fin, tape) => {
    expect(ecraserDansSegment(valeur, debut, fin, tape)).toBeUndefined();
  });
});
