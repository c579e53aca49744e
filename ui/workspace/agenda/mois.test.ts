import { describe, expect, it } from 'vitest';
import { decalerMois, semainesDuMois, titreMois } from './mois';

describe('mois de l’agenda', () => {
  it('commence la semaine le lundi et complète la dernière', () => {
    // 1 December 2026 is a Tuesday; 1 February 2027 a Monday (four whole weeks); 1 March 2026 a Sunday.
    expect(semainesDuMois({ annee: 2026, mois: 12 })[0]).toEqual([undefined, 1, 2, 3, 4, 5, 6]);
    expect(semainesDuMois({ annee: 2026, mois: 12 }).at(-1)).toEqual([28, 29, 30, 31, undefined, undefined, undefined]);
    expect(semainesDuMois({ annee: 2027, mois: 2 })).toHaveLength(4);
    expect(semainesDuMois({ annee: 2026, mois: 3 })).toHaveLength(6);
    expect(semainesDuMois({ annee: 2028, mois: 2 }).flat().filter(Boolean)).toHaveLength(29);
  });

  it('passe d’une année à l’autre', () => {
    expect(titreMois(decalerMois({ annee: 2026, mois: 12 }, 1))).toBe('Janvier 2027');
    expect(titreMois(decalerMois({ annee: 2027, mois: 1 }, -1))).toBe('Décembre 2026');
  });
});
