import { describe, expect, it } from 'vitest';
import { fenetreLignes, LIGNES_EN_RESERVE as R, SEUIL_FENETRE } from './fenetre-lignes';

describe('fenetreLignes', () => {
  it.each([
    [
      'liste courte : tout',
      { total: SEUIL_FENETRE, hauteurLigne: 40, hautCorps: -10_000, hauteurVue: 800 },
      { debut: 0, fin: SEUIL_FENETRE },
    ],
    [
      'hauteur inconnue : tout',
      { total: 5000, hauteurLigne: 0, hautCorps: 0, hauteurVue: 800 },
      { debut: 0, fin: 5000 },
    ],
    ['en haut de page', { total: 5000, hauteurLigne: 40, hautCorps: 300, hauteurVue: 800 }, { debut: 0, fin: 13 + R }],
    [
      'au milieu',
      { total: 5000, hauteurLigne: 40, hautCorps: -4000, hauteurVue: 800 },
      { debut: 100 - R, fin: 120 + R },
    ],
    ['en bas', { total: 5000, hauteurLigne: 40, hautCorps: -199_500, hauteurVue: 800 }, { debut: 4987 - R, fin: 5000 }],
    [
      'pas encore mesuré, sans réserve : ce que la vue peut montrer',
      { total: 5000, hauteurLigne: 32, hautCorps: 0, hauteurVue: 800, reserve: 0 },
      { debut: 0, fin: 25 },
    ],
    ['tableau sous la vue', { total: 5000, hauteurLigne: 40, hautCorps: 2000, hauteurVue: 800 }, { debut: 0, fin: R }],
    [
      'défilé au-delà de la fin',
      { total: 5000, hauteurLigne: 40, hautCorps: -400_000, hauteurVue: 800 },
      { debut: 5000, fin: 5000 },
    ],
  ])('%s', (_cas, mesure, attendu) => {
    expect(fenetreLignes(mesure)).toEqual(attendu);
  });
});
