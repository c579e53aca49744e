import { describe, expect, it } from 'vitest';
import { definitionCreations } from '../../core/modules/creations';
import type { DefinitionChamp, TypeChamp } from '../../core/modules/types';
import { colonnesFormulaireTelephone } from './colonnes-telephone';

const champ = (cle: string, type: TypeChamp, libelle = 'Nb'): DefinitionChamp => ({ cle, libelle, type });
const colonnes = (champs: DefinitionChamp[]) => Object.values(colonnesFormulaireTelephone(champs, 'FCFA'));

describe('colonnesFormulaireTelephone', () => {
  it('met en moitiés les champs courts de module1', () => {
    expect(colonnesFormulaireTelephone(definitionCreations.champs, 'FCFA')).toEqual({
      code_piece: 'half',
      date_creation: 'half',
      titre_spectacle: 'full',
      auteur_dramaturge: 'full',
      genre_dramatique: 'full',
      duree_minutes: 'half',
      nb_artistes: 'half',
      budget_montage: 'full',
      statut: 'full',
      observations: 'full',
    });
  });

  it.each([
    ['trois entiers', [champ('a', 'entier'), champ('b', 'entier'), champ('c', 'entier')], ['third', 'third', 'third']],
    [
      'trois pourcentages de types mêlés',
      [champ('a_pct', 'entier'), champ('b_pct', 'decimal'), champ('pourcent_c', 'entier')],
      ['third', 'third', 'third'],
    ],
    [
      'trois parts',
      [champ('part_a', 'entier'), champ('part_b', 'decimal'), champ('part_c', 'entier')],
      ['third', 'third', 'third'],
    ],
    [
      'catégories',
      [champ('x', 'entier'), champ('cat_a', 'decimal'), champ('y', 'montant')],
      ['third', 'third', 'third'],
    ],
    [
      'types mêlés : deux moitiés puis un seul',
      [champ('a', 'entier'), champ('b', 'decimal'), champ('c', 'entier')],
      ['half', 'half', 'full'],
    ],
    [
      'un champ en attente empêche le trio',
      [champ('d', 'date'), champ('a', 'entier'), champ('b', 'entier'), champ('c', 'entier')],
      ['half', 'half', 'half', 'half'],
    ],
    [
      'un champ large libère l’attente',
      [champ('d', 'date'), champ('t', 'textarea'), champ('e', 'date')],
      ['full', 'full', 'full'],
    ],
    [
      'libellé trop large pour un tiers',
      [champ('a', 'entier', 'Nombre de spectateurs'), champ('b', 'entier'), champ('c', 'entier')],
      ['half', 'half', 'full'],
    ],
  ])('%s', (_cas, champs, attendu) => {
    expect(colonnes(champs)).toEqual(attendu);
  });
});
