import { describe, expect, it } from 'vitest';
import { CLE_ORIENTATION_DOCUMENTS } from '../core/donnees/cles-stockage';
import { memoriserOrientation, orientationsMemorisees, retablirOrientations } from './orientations';

function stockage(initial?: string) {
  const valeurs = new Map<string, string>(initial === undefined ? [] : [[CLE_ORIENTATION_DOCUMENTS, initial]]);
  return {
    valeurs,
    getItem: (cle: string) => valeurs.get(cle) ?? null,
    setItem: (cle: string, valeur: string) => void valeurs.set(cle, valeur),
    removeItem: (cle: string) => void valeurs.delete(cle),
  };
}

const DEFAUTS = {
  fiche: 'portrait',
  liste: 'landscape',
  vierge: 'landscape',
  contrat: 'portrait',
  derniere: 'portrait',
};

describe('orientations mémorisées', () => {
  it.each([
    ['rien', undefined, DEFAUTS],
    ['illisible', '{pas du json', DEFAUTS],
    ['tableau', '["landscape"]', DEFAUTS],
    ['valeurs inconnues', '{"fiche":"oblique","liste":"portrait","vierge":3}', { ...DEFAUTS, liste: 'portrait' }],
  ])('%s', (_, initial, attendu) => {
    expect(orientationsMemorisees(stockage(initial))).toEqual(attendu);
  });

  it('mémorise le type et la dernière, puis rétablit les recommandations', () => {
    const s = stockage();
    expect(memoriserOrientation('fiche', 'landscape', s)).toEqual({
      ...DEFAUTS,
      fiche: 'landscape',
      derniere: 'landscape',
    });
    expect(orientationsMemorisees(s).fiche).toBe('landscape');
    expect(retablirOrientations(s)).toEqual(DEFAUTS);
    expect(s.valeurs.has(CLE_ORIENTATION_DOCUMENTS)).toBe(false);
  });

  it('un stockage qui refuse l’écriture ne fait pas échouer le choix', () => {
    const plein = {
      ...stockage(),
      setItem: () => {
        throw new Error('quota');
      },
    };
    expect(memoriserOrientation('liste', 'portrait', plein).liste).toBe('portrait');
  });
});
