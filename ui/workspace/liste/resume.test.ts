import { describe, expect, it } from 'vitest';
import { definitionCreations } from '../../core/modules/creations';
import type { ValeursChamps } from '../../core/modules/types';
import { enregistrementsAffiches, FILTRE_TOUS } from './affichage';
import { cartesIndicateurs, ligneCompte } from './resume';

const exemples: ValeursChamps[] = definitionCreations.exemples.map((e, rang) => ({
  ...e,
  id: `ex-module1-${String(rang + 1)}`,
  est_exemple: true,
}));
const reel: ValeursChamps = {
  ...exemples[0],
  id: 'reel',
  est_exemple: false,
  budget_montage: 100,
  statut: 'En écriture',
};
const valeurs = (liste: readonly ValeursChamps[]) =>
  cartesIndicateurs(definitionCreations, liste, 'FCFA').map((carte) => `${carte.libelle}: ${carte.valeur}`);

describe('cartes d’indicateurs', () => {
  it('comptent les exemples tant qu’ils sont seuls, puis les ignorent', () => {
    expect(valeurs(exemples)).toEqual([
      'Total budget production: 1 320 000 FCFA',
      'Pièces (En tournée): 1',
      'Total pièces: 3',
    ]);
    expect(valeurs([...exemples, reel])).toEqual([
      'Total budget production: 100 FCFA',
      'Pièces (En tournée): 0',
      'Total pièces: 1',
    ]);
    expect(valeurs([])).toEqual(['Total budget production: 0 FCFA', 'Pièces (En tournée): 0', 'Total pièces: 0']);
  });

  it('suivent le filtre de statut', () => {
    const affiches = enregistrementsAffiches(definitionCreations, exemples, {
      recherche: '',
      filtre: 'En tournée',
      tri: { colonne: undefined, sens: 'desc' },
    });
    expect(valeurs(affiches)[2]).toBe('Total pièces: 1');
    expect(FILTRE_TOUS).toBe('TOUS');
  });

  it('ajoutent l’unité après un nombre', () => {
    const module = {
      ...definitionCreations,
      indicateurs: [{ libelle: 'Durée', estMontant: false, unite: 'min', formule: () => 190 }],
    };
    expect(cartesIndicateurs(module, exemples, 'CDF')).toEqual([{ libelle: 'Durée', valeur: '190 min' }]);
  });
});

describe('ligne de compte', () => {
  it.each([
    [[], true, '0 élément'],
    [[reel], true, '1 élément'],
    [exemples, true, '3 éléments (exemples)'],
    [[...exemples, reel], true, '4 éléments'],
    [[exemples[0] as ValeursChamps], false, '1 élément (exemples) · Lecture seule'],
    [[reel, reel], false, '2 éléments · Lecture seule'],
  ])('%#', (liste, peutEcrire, attendu) => {
    expect(ligneCompte(liste, peutEcrire)).toBe(attendu);
  });
});
