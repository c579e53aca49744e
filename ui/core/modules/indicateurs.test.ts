import { describe, expect, it } from 'vitest';
import { enNombre, soldeRestant } from './indicateurs';
import { moduleParId } from './liste-modules';
import type { DefinitionModule, ValeursChamps } from './types';

function module(id: string): DefinitionModule {
  const trouve = moduleParId(id);
  if (!trouve) throw new Error(`module ${id} absent`);
  return trouve;
}

function valeursIndicateurs(id: string, enregistrements: readonly ValeursChamps[]): number[] {
  return module(id).indicateurs.map((indicateur) => indicateur.formule(enregistrements));
}

describe('enNombre', () => {
  it.each([
    [1500, 1500],
    ['2500', 2500],
    [' 12.5 ', 12.5],
    ['2 500', 2500],
    ['1\u00a0234\u202f567', 1234567],
    ['12,5', 12.5],
    ['', 0],
    ['   ', 0],
    [undefined, 0],
    [null, 0],
    ['douze', 0],
    [Number.NaN, 0],
    [Number.POSITIVE_INFINITY, 0],
    [true, 0],
  ])('%j compte pour %d', (valeur, attendu) => {
    expect(enNombre(valeur)).toBe(attendu);
  });
});

describe('reste_a_payer', () => {
  it.each([
    [{ montant_attendu: 400000, montant_verse: 450000 }, 0],
    [{ montant_attendu: '', montant_verse: 100 }, 0],
    [{ montant_attendu: 400000, montant_verse: 200000 }, 200000],
    [{ montant_attendu: '400000', montant_verse: '150000' }, 250000],
    [{ montant_attendu: 1000 }, 1000],
    [{ montant_attendu: 'abc', montant_verse: -5 }, 5],
    [{}, 0],
  ])('de %j vaut %d', (valeurs, attendu) => {
    expect(soldeRestant(valeurs)).toBe(attendu);
  });

  it('est le calcul du champ du module 5, jamais obligatoire', () => {
    const champ = module('module5').champs.find((c) => c.cle === 'reste_a_payer');
    expect(champ?.type).toBe('calcule');
    expect(champ?.obligatoire).toBeUndefined();
    expect(champ?.calcule?.({ montant_attendu: 400000, montant_verse: 200000 })).toBe(200000);
  });

  it('donne 0, 0 et 200000 pour les trois exemples de trésorerie', () => {
    const champ = module('module5').champs.find((c) => c.cle === 'reste_a_payer');
    expect(module('module5').exemples.map((exemple) => champ?.calcule?.(exemple))).toEqual([0, 0, 200000]);
  });
});

describe('formules des indicateurs', () => {
  const tresorerie: ValeursChamps[] = [
    { statut: 'Soldé', montant_verse: 450000, reste_a_payer: 0 },
    { statut: 'Avance reçue', montant_verse: 200000, reste_a_payer: 200000 },
    { statut: 'Soldé', montant_verse: '', reste_a_payer: undefined },
    // Imported from elsewhere: counted in the totals of records, never in the money figures.
    { statut: 'Annulée', montant_verse: 999999, reste_a_payer: 999999 },
    // Status comparison is exact: case and accents included.
    { statut: 'soldé', montant_verse: 1, reste_a_payer: 1 },
    { statut: 'Solde', montant_verse: 1, reste_a_payer: 1 },
  ];

  it('additionne les montants hors « Annulée » et compte les statuts exactement (module 5)', () => {
    expect(valeursIndicateurs('module5', tresorerie)).toEqual([650002, 200002, 2, 6]);
  });

  it.each([
    [
      'module1',
      [
        { statut: 'En tournée', budget_montage: 100 },
        { statut: 'Annulée', budget_montage: 50 },
      ],
      [100, 1, 2],
    ],
    ['module2', [{ statut: 'Tenue', frais_collation_transport: '15000' }, { statut: 'Reportée' }], [15000, 1, 2]],
    [
      'module3',
      [
        { statut: 'Jouée (Salle comble)', recette_soiree: 450000 },
        { statut: 'Jouée', recette_soiree: 250000 },
      ],
      [700000, 1, 2],
    ],
    ['module4', [{ statut: 'Prêt en malle tournée', valeur_assurance: 'n/a' }], [0, 1, 1]],
  ])('%s donne le montant, le nombre par statut et le total', (id, enregistrements, attendu) => {
    expect(valeursIndicateurs(id, enregistrements)).toEqual(attendu);
  });

  it('donne 0 pour chaque indicateur de chaque module sur une liste vide', () => {
    for (const id of ['module1', 'module2', 'module3', 'module4', 'module5']) {
      expect(valeursIndicateurs(id, []).every((valeur) => valeur === 0)).toBe(true);
    }
  });
});
