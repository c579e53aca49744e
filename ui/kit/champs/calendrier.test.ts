import { describe, expect, it } from 'vitest';
import {
  ANNEES_CALENDRIER,
  choisirAnnee,
  choisirMois,
  decalerDecennie,
  estJourActif,
  grilleMois,
  jourSemaineLundi,
  moisInitial,
  valeurDuJour,
} from './calendrier';

describe('jourSemaineLundi', () => {
  it('coïncide avec le calendrier grégorien sur deux siècles', () => {
    for (let annee = 1900; annee <= 2100; annee += 7) {
      for (let mois = 1; mois <= 12; mois += 1) {
        const dimancheZero = new Date(Date.UTC(annee, mois - 1, 13)).getUTCDay();
        expect(jourSemaineLundi(annee, mois, 13), `${annee}-${mois}`).toBe((dimancheZero + 6) % 7);
      }
    }
  });
});

describe('grilleMois', () => {
  it.each([
    // November 2026 begins on a Sunday: six blanks before it.
    [2026, 11, 6, 30],
    // June 2026 begins on a Monday: no blank.
    [2026, 6, 0, 30],
    [2028, 2, 1, 29],
    [2026, 2, 6, 28],
    [1920, 1, 3, 31],
  ])('%i-%i : %i cases vides puis %i jours', (annee, mois, blancs, jours) => {
    const grille = grilleMois({ annee, mois });
    expect(grille.slice(0, blancs).every((cellule) => cellule === null)).toBe(true);
    expect(grille.slice(blancs)).toEqual(Array.from({ length: jours }, (_, index) => index + 1));
  });
});

describe('navigation', () => {
  it('propose les années 1920 à 2050', () => {
    expect(ANNEES_CALENDRIER).toHaveLength(131);
    expect(ANNEES_CALENDRIER[0]).toBe(1920);
    expect(ANNEES_CALENDRIER.at(-1)).toBe(2050);
  });

  it.each([
    [1925, -1, 1920],
    [1935, -1, 1925],
    [2045, 1, 2050],
    [2050, 1, 2050],
    [1920, -1, 1920],
    [2026, 1, 2036],
  ] as const)('%i décalé de %i décennie → %i', (annee, sens, attendu) => {
    expect(decalerDecennie({ annee, mois: 5 }, sens)).toEqual({ annee: attendu, mois: 5 });
  });

  it('ignore un mois ou une année hors liste', () => {
    const affiche = { annee: 2026, mois: 11 };
    expect(choisirMois(affiche, 2)).toEqual({ annee: 2026, mois: 2 });
    expect(choisirMois(affiche, 13)).toBe(affiche);
    expect(choisirMois(affiche, Number.NaN)).toBe(affiche);
    expect(choisirAnnee(affiche, 1999)).toEqual({ annee: 1999, mois: 11 });
    expect(choisirAnnee(affiche, 1800)).toEqual({ annee: 1920, mois: 11 });
    expect(choisirAnnee(affiche, Number.NaN)).toBe(affiche);
  });

  it.each([
    ['20/11/2026', '05/01/2027', { annee: 2026, mois: 11 }],
    ['31/02/2026', '05/01/2027', { annee: 2027, mois: 1 }],
    ['20/11', '05/01/2027', { annee: 2027, mois: 1 }],
    ['', '05/01/2027', { annee: 2027, mois: 1 }],
    ['15/03/1905', '05/01/2027', { annee: 1920, mois: 3 }],
    ['15/03/2099', '05/01/2027', { annee: 2050, mois: 3 }],
  ])('ouvre %j (aujourd’hui %j) sur %j', (valeur, aujourdhui, attendu) => {
    expect(moisInitial(valeur, aujourdhui)).toEqual(attendu);
  });
});

describe('jour choisi', () => {
  it('forme la valeur JJ/MM/AAAA', () => {
    expect(valeurDuJour({ annee: 2026, mois: 3 }, 7)).toBe('07/03/2026');
  });

  it('marque le jour de la valeur courante seulement dans son mois', () => {
    const novembre = { annee: 2026, mois: 11 };
    expect(estJourActif(novembre, 20, '20/11/2026')).toBe(true);
    expect(estJourActif(novembre, 21, '20/11/2026')).toBe(false);
    expect(estJourActif({ annee: 2025, mois: 11 }, 20, '20/11/2026')).toBe(false);
    expect(estJourActif(novembre, 20, '20/11')).toBe(false);
  });
});
