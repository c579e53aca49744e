import { describe, expect, it } from 'vitest';
import { placerCalendrier } from './placement-calendrier';

const saisie = (top: number) => ({ left: 0, right: 0, top, bottom: top + 38 });
const boite = (left: number, top: number, largeur = 320, hauteur = 340) => ({
  left,
  right: left + largeur,
  top,
  bottom: top + hauteur,
});

describe('placerCalendrier', () => {
  it.each([
    ['tient tel quel', boite(16, 100), saisie(58), { largeur: 1200, hauteur: 800 }, 0, false],
    [
      'champ à droite d’un téléphone de 390 px',
      boite(200, 300),
      saisie(258),
      { largeur: 390, hauteur: 800 },
      138,
      false,
    ],
    ['jamais au-delà du bord gauche', boite(20, 100, 400), saisie(58), { largeur: 390, hauteur: 800 }, 12, false],
    ['pas de place dessous, place dessus', boite(16, 540), saisie(498), { largeur: 1200, hauteur: 800 }, 0, true],
    ['pas de place ni dessous ni dessus', boite(16, 300), saisie(258), { largeur: 1200, hauteur: 560 }, 0, false],
  ])('%s', (_cas, popover, champ, fenetre, decalageGauche, auDessus) => {
    expect(placerCalendrier(popover, champ, fenetre, 4)).toEqual({ decalageGauche, auDessus });
  });
});
