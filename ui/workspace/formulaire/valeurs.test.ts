import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { definitionCreations } from '../../core/modules/creations';
import { definitionTresorerie } from '../../core/modules/tresorerie';
import type { DefinitionChamp } from '../../core/modules/types';
import {
  champsAffiches,
  recalculer,
  validerFormulaire,
  valeursModification,
  valeursNouvelles,
  versionDeBase,
} from './valeurs';

beforeEach(() => {
  vi.useFakeTimers();
  vi.setSystemTime(new Date(2026, 10, 20, 9, 30, 0, 1234));
});
afterEach(() => {
  vi.useRealTimers();
});

describe('valeurs d’un nouvel enregistrement', () => {
  it('propose les valeurs automatiques et les premières options (module5)', () => {
    const valeurs = valeursNouvelles(definitionTresorerie, {});
    expect(valeurs['code_contrat']).toMatch(/^TRE-2026-\d{4}$/);
    expect(valeurs).toMatchObject({
      date_operation: '20/11/2026',
      partenaire_artiste: '',
      nature_flux: 'Cession spectacle / Festival',
      mode_reglement: 'Virement partenaire',
      statut: 'Soldé',
      montant_attendu: '',
      reste_a_payer: 0,
    });
  });

  it('reprend le brouillon, sauf ses valeurs vides', () => {
    const valeurs = valeursNouvelles(definitionTresorerie, {
      code_contrat: 'TRE-BROUILLON',
      date_operation: '',
      montant_attendu: 400000,
      montant_verse: 150000,
      inconnue: 'ignorée',
    });
    expect(valeurs).toMatchObject({
      code_contrat: 'TRE-BROUILLON',
      date_operation: '20/11/2026',
      reste_a_payer: 250000,
    });
    expect(valeurs).not.toHaveProperty('inconnue');
  });

  it('donne vrai à un booléen et une date du jour à une date sans auto', () => {
    const module = {
      ...definitionCreations,
      champs: [
        { cle: 'actif', libelle: 'Actif', type: 'booleen' },
        { cle: 'le', libelle: 'Le', type: 'date' },
      ] satisfies DefinitionChamp[],
    };
    expect(valeursNouvelles(module, {})).toEqual({ actif: true, le: '20/11/2026' });
  });
});

describe('valeurs d’une modification', () => {
  it('prend chaque champ de l’enregistrement (vide s’il manque), son id, et recalcule', () => {
    const valeurs = valeursModification(definitionTresorerie, {
      id: 'r1',
      montant_attendu: 400000,
      montant_verse: 450000,
      reste_a_payer: 99,
      version_enregistrement: 3,
    });
    expect(valeurs).toMatchObject({ id: 'r1', montant_attendu: 400000, code_contrat: '', reste_a_payer: 0 });
    expect(valeurs).not.toHaveProperty('version_enregistrement');
  });

  it.each([
    [3, 3],
    [undefined, 1],
    [0, 1],
    ['4', 1],
  ])('version de base de %j : %j', (version, attendu) => {
    expect(versionDeBase({ version_enregistrement: version })).toBe(attendu);
  });
});

describe('champs calculés et affichés', () => {
  it('un champ calculé voit les champs calculés avant lui', () => {
    const module = {
      ...definitionCreations,
      champs: [
        { cle: 'a', libelle: 'A', type: 'entier' },
        { cle: 'double', libelle: 'D', type: 'calcule', calcule: (v) => Number(v['a']) * 2 },
        { cle: 'quadruple', libelle: 'Q', type: 'calcule', calcule: (v) => Number(v['double']) * 2 },
      ] satisfies DefinitionChamp[],
    };
    expect(recalculer(module, { a: 3 })).toEqual({ a: 3, double: 6, quadruple: 12 });
  });

  it('cache un champ dont afficheSi donne faux', () => {
    const module = {
      ...definitionCreations,
      champs: [
        { cle: 'a', libelle: 'A', type: 'texte' },
        { cle: 'b', libelle: 'B', type: 'texte', obligatoire: true, afficheSi: (v) => v['a'] === 'oui' },
      ] satisfies DefinitionChamp[],
    };
    expect(champsAffiches(module, { a: 'non' }).map((c) => c.cle)).toEqual(['a']);
    expect(validerFormulaire(champsAffiches(module, { a: 'non' }), { a: 'non' })).toEqual({});
    expect(champsAffiches(module, { a: 'oui' }).map((c) => c.cle)).toEqual(['a', 'b']);
  });
});

describe('validerFormulaire', () => {
  const champs = definitionTresorerie.champs;
  const valides = {
    ...valeursNouvelles(definitionTresorerie, {}),
    partenaire_artiste: 'Institut',
    montant_attendu: 400000,
    montant_verse: 150000,
  };

  it('accepte un formulaire complet', () => {
    expect(validerFormulaire(champs, valides)).toEqual({});
  });

  it.each([
    [
      'obligatoire vide',
      { partenaire_artiste: '   ' },
      { partenaire_artiste: 'Le champ « Diffuseur / Comédien / Tiers » est obligatoire.' },
    ],
    [
      'obligatoire absent',
      { partenaire_artiste: undefined },
      { partenaire_artiste: 'Le champ « Diffuseur / Comédien / Tiers » est obligatoire.' },
    ],
    [
      'date inexistante',
      { date_operation: '31/02/2026' },
      { date_operation: "La date 31/02/2026 n'existe pas dans le calendrier." },
    ],
    [
      'date incomplète',
      { date_operation: '31/02' },
      { date_operation: 'Format attendu : JJ/MM/AAAA (ex. 20/11/2026).' },
    ],
    [
      'montant négatif',
      { montant_verse: -5 },
      { montant_verse: 'Le champ « Somme encaissée/payée » ne peut pas être négatif.' },
    ],
    ['zéro accepté', { montant_verse: 0 }, {}],
    [
      'montant tapé trop long pour être gardé exactement',
      { montant_verse: '9'.repeat(23) },
      {
        montant_verse:
          'Le champ « Somme encaissée/payée » ne peut pas être enregistré exactement : au plus 9 007 199 254 740 991 pour un nombre entier, 15 chiffres significatifs pour un nombre décimal.',
      },
    ],
    [
      'montant déjà changé à la lecture',
      { montant_attendu: 1e23 },
      {
        montant_attendu:
          'Le champ « Montant convenu » ne peut pas être enregistré exactement : au plus 9 007 199 254 740 991 pour un nombre entier, 15 chiffres significatifs pour un nombre décimal.',
      },
    ],
    ['plus grand entier exact accepté', { montant_verse: 9007199254740991, montant_attendu: 9007199254740991 }, {}],
  ])('%s', (_cas, changement, attendu) => {
    expect(validerFormulaire(champs, { ...valides, ...changement })).toEqual(attendu);
  });

  it('garde le premier message de chaque champ et signale un entier négatif', () => {
    const erreurs = validerFormulaire(definitionCreations.champs, {
      date_creation: '',
      duree_minutes: -1,
      titre_spectacle: '',
    });
    expect(erreurs['date_creation']).toBe('Le champ « Date première » est obligatoire.');
    expect(erreurs['titre_spectacle']).toBe('Le champ « Titre de la pièce » est obligatoire.');
    expect(erreurs['duree_minutes']).toBe('Le champ « Durée (min) » ne peut pas être négatif.');
    expect(erreurs['observations']).toBeUndefined();
  });
});
