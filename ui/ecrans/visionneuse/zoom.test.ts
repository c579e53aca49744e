import { describe, expect, it } from 'vitest';
import { texteZoom, zoomAjuste, zoomPas, zoomRetenu } from './zoom';

const portrait = { largeur: 794, hauteur: 1123 };

describe('zoom de l’aperçu', () => {
  it.each([
    ['width', { largeur: 1200, hauteur: 600 }, 1],
    ['width', { largeur: 417, hauteur: 600 }, 0.5],
    ['width', { largeur: 100, hauteur: 600 }, 240 / 794],
    ['page', { largeur: 1200, hauteur: 581.5 }, 0.5],
    ['page', { largeur: 1200, hauteur: 2000 }, 1],
  ] as const)('%s dans une scène %o', (mode, scene, attendu) => {
    expect(zoomAjuste(mode, scene, portrait)).toBeCloseTo(attendu, 5);
  });

  it('la hauteur dessinée plus grande que la feuille compte pour « Page »', () => {
    expect(zoomAjuste('page', { largeur: 1200, hauteur: 1143 }, { largeur: 794, hauteur: 2246 })).toBeCloseTo(0.5, 5);
  });

  it.each([
    [1.96, 1, 2],
    [0.25, -1, 0.2],
    [1, 1, 1.12],
    [0.5, -1, 0.38],
  ] as const)('pas depuis %f (%i) → %f', (zoom, sens, attendu) => {
    expect(zoomPas(zoom, sens)).toBe(attendu);
  });

  it('ignore un écart de moins de 0,004 et affiche en pour cent', () => {
    expect(zoomRetenu(0.5, 0.503)).toBe(0.5);
    expect(zoomRetenu(0.5, 0.505)).toBe(0.505);
    expect(texteZoom(0.505)).toBe('51 %');
  });
});
