import { describe, expect, it } from 'vitest';
import { definitionCreations } from '../../core/modules/creations';
import type { DefinitionChamp, DefinitionModule } from '../../core/modules/types';
import { itemsFiche, titreFiche } from './fiche';

const module = (champs: DefinitionChamp[]): DefinitionModule => ({ ...definitionCreations, champs, colonnes: ['a'] });
const texte = (cle: string): DefinitionChamp => ({ cle, libelle: cle, type: 'texte' });
const long = 'un texte de plus de vingt-six caractères';

describe('itemsFiche', () => {
  it.each([
    ['deux paires', { a: '1', b: '2', c: '3', d: '4' }, [false, false, false, false]],
    ['un dernier seul prend la rangée', { a: '1', b: '2', c: '3' }, [false, false, true]],
    [
      'un long prend la rangée et laisse seul le précédent',
      { a: '1', b: long, c: '3', d: '4' },
      [true, true, false, false],
    ],
    ['valeur vide affichée en tiret', { a: '', b: '2', c: '3', d: '4' }, [false, false, false, false]],
  ])('%s', (_cas, valeurs, attendu) => {
    const items = itemsFiche(module(Object.keys(valeurs).map(texte)), valeurs, 'FCFA');
    expect(items.map((i) => i.pleineLargeur)).toEqual(attendu);
  });

  it('met un texte long sur toute la largeur et formate les valeurs', () => {
    const items = itemsFiche(
      definitionCreations,
      { budget_montage: 650000, duree_minutes: 75, observations: 'x' },
      'FCFA',
    );
    expect(items.find((i) => i.cle === 'budget_montage')?.texte).toBe('650 000 FCFA');
    expect(items.find((i) => i.cle === 'titre_spectacle')?.texte).toBe('—');
    expect(items.find((i) => i.cle === 'observations')?.pleineLargeur).toBe(true);
    expect(items.map((i) => i.cle)).toEqual(definitionCreations.champs.map((c) => c.cle));
  });
});

describe('titreFiche', () => {
  it.each([
    [{ code_piece: 'CRE-1', id: 'abcdef0123456789' }, 'Fiche Création théâtrale — CRE-1'],
    [{ code_piece: ' ', id: 'abcdef0123456789' }, 'Fiche Création théâtrale — abcdef01'],
  ])('%j', (enregistrement, attendu) => {
    expect(titreFiche(definitionCreations, enregistrement)).toBe(attendu);
  });
});
