import { describe, expect, it } from 'vitest';
import { listeModules, champParCle } from '../../core/modules/liste-modules';
import type { TypeChamp } from '../../core/modules/types';
import { rangsDeRetrait } from './colonnes-larges';

describe('rangsDeRetrait', () => {
  it.each<[string, (TypeChamp | undefined)[], number[]]>([
    [
      'status last: the two before it go',
      ['texte', 'texte', 'select', 'entier', 'entier', 'statut'],
      [0, 0, 0, 2, 1, 0],
    ],
    ['status in the middle', ['texte', 'statut', 'date', 'montant'], [0, 0, 2, 1]],
    ['no status', ['texte', 'date', 'texte', 'montant', 'montant', 'calcule'], [0, 0, 0, 0, 2, 1]],
    ['too few columns: the first stays', ['texte', 'statut'], [0, 0]],
    ['one beside the first', ['texte', 'date'], [0, 1]],
  ])('%s', (_cas, types, attendu) => {
    expect(rangsDeRetrait(types)).toEqual(attendu);
  });

  it('never hides a module’s status nor its first column', () => {
    for (const module of listeModules) {
      const types = module.colonnes.slice(0, 6).map((cle) => champParCle(module, cle)?.type);
      const rangs = rangsDeRetrait(types);
      expect(rangs[0], module.id).toBe(0);
      types.forEach((type, position) => {
        if (type === 'statut') expect(rangs[position], module.id).toBe(0);
      });
    }
  });
});
