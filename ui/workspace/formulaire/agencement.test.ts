import { describe, expect, it } from 'vitest';
import { definitionCreations } from '../../core/modules/creations';
import { definitionRepetitions } from '../../core/modules/repetitions';
import { definitionTresorerie } from '../../core/modules/tresorerie';
import { listeModules } from '../../core/modules/liste-modules';
import type { DefinitionChamp, TypeChamp } from '../../core/modules/types';
import { agencementFormulaire, pourcentagesLigne, type PlaceLignes } from './agencement';
import { profilChamp } from './profils';

function lignes(champs: readonly DefinitionChamp[], place?: PlaceLignes): string[] {
  const agencement = agencementFormulaire(champs, place);
  const parLigne: string[][] = [];
  for (const champ of champs) {
    const place = agencement[champ.cle];
    if (!place) throw new Error(`${champ.cle} sans place`);
    (parLigne[place.ligneIndex] ??= []).push(`${champ.cle} ${String(place.pourcentage)}`);
  }
  return parLigne.map((ligne) => ligne.join(', '));
}

describe('agencementFormulaire', () => {
  it('donne les rangées attendues pour module1 et module2', () => {
    expect(lignes(definitionCreations.champs)).toEqual([
      'code_piece 20, date_creation 20, titre_spectacle 30, auteur_dramaturge 30',
      'genre_dramatique 60, duree_minutes 20, nb_artistes 20',
      'budget_montage 50, statut 50',
      'observations 100',
    ]);
    expect(lignes(definitionRepetitions.champs)).toEqual([
      'code_repetition 20, date_seance 20, piece_travaillee 30, lieu_plateau 30',
      'etape_travail 38, comediens_presents 12, frais_collation_transport 25, statut 25',
      'observations 100',
    ]);
  });

  it('remplit chaque rangée à 100 % pour les cinq modules', () => {
    for (const module of listeModules) {
      const agencement = agencementFormulaire(module.champs);
      const totaux = new Map<number, number>();
      for (const place of Object.values(agencement)) {
        totaux.set(place.ligneIndex, (totaux.get(place.ligneIndex) ?? 0) + place.pourcentage);
      }
      expect(
        [...totaux.values()].every((total) => total === 100),
        module.id,
      ).toBe(true);
    }
  });

  // The first row of module 5 in the real window at 1024 px: a reference and a date of 180 px at
  // least, a partner whose placeholder needs 272 px, a list of 190 px, in 744 px with 14 px gaps.
  const MINIMUMS_TRESORERIE = { code_contrat: 180, date_operation: 180, partenaire_artiste: 272, nature_flux: 190 };
  it.each([
    [
      'a row too narrow for its fields whole is cut in two even rows, in field order',
      744,
      MINIMUMS_TRESORERIE,
      [
        'code_contrat 50, date_operation 50',
        'partenaire_artiste 50, nature_flux 50',
        'mode_reglement 34, montant_attendu 33, montant_verse 33',
        'reste_a_payer 50, statut 50',
        'observations 100',
      ],
    ],
    [
      'the most even cut that holds them whole, else one fuller first',
      744,
      { ...MINIMUMS_TRESORERIE, nature_flux: 500 },
      [
        'code_contrat 29, date_operation 28, partenaire_artiste 43',
        'nature_flux 100',
        'mode_reglement 34, montant_attendu 33, montant_verse 33',
        'reste_a_payer 50, statut 50',
        'observations 100',
      ],
    ],
    [
      'a row wide enough keeps its fields together',
      1000,
      MINIMUMS_TRESORERIE,
      [
        'code_contrat 20, date_operation 20, partenaire_artiste 30, nature_flux 30',
        'mode_reglement 34, montant_attendu 33, montant_verse 33',
        'reste_a_payer 50, statut 50',
        'observations 100',
      ],
    ],
    [
      'a field wider than any row keeps a row of its own',
      250,
      MINIMUMS_TRESORERIE,
      [
        'code_contrat 100',
        'date_operation 100',
        'partenaire_artiste 100',
        'nature_flux 100',
        'mode_reglement 34, montant_attendu 33, montant_verse 33',
        'reste_a_payer 50, statut 50',
        'observations 100',
      ],
    ],
  ])('%s (%i px)', (_cas, largeur, minimums, attendu) => {
    expect(lignes(definitionTresorerie.champs, { largeur, ecart: 14, minimums })).toEqual(attendu);
  });

  const champ = (cle: string, type: TypeChamp = 'texte', plus: Partial<DefinitionChamp> = {}): DefinitionChamp => ({
    cle,
    libelle: cle,
    type,
    ...plus,
  });

  it.each([
    [
      'un champ seul étroit prend le dernier de la rangée pleine comme voisin',
      [
        champ('adresse'),
        champ('ville'),
        champ('montant_x', 'montant'),
        champ('age', 'entier'),
        champ('statut', 'statut'),
      ],
      ['adresse 43, ville 29, montant_x 28', 'age 33, statut 67'],
    ],
    [
      'remonte quand la place le permet (≤ 115)',
      [champ('nom_complet'), champ('email'), champ('code'), champ('qte', 'entier')],
      ['nom_complet 36, email 36, code 18, qte 10'],
    ],
    [
      'pleine largeur au milieu',
      [champ('nom_complet'), champ('notes', 'textarea'), champ('ville')],
      ['nom_complet 100', 'notes 100', 'ville 100'],
    ],
  ])('%s', (_cas, champs, attendu) => {
    expect(lignes(champs)).toEqual(attendu);
  });

  it.each([
    ['texte long', champ('a', 'textarea'), 'pleine_largeur'],
    ['clé observations', champ('observations_mise'), 'pleine_largeur'],
    ['clé nb_', champ('nb_places_2', 'texte'), 'compact'],
    ['nb_ seul', champ('nb_', 'texte'), 'genereux'],
    ['libellé avec le mot âge', champ('x', 'texte', { libelle: 'Tranche d’age' }), 'compact'],
    ['entier kilométrique', champ('kilometrage', 'entier'), 'modere'],
    ['entier', champ('spectateurs', 'entier'), 'compact'],
    ['référence', champ('ref'), 'modere'],
    ['liste aux options longues', champ('x', 'select', { options: ['Une option de plus de 24 car.'] }), 'genereux'],
    ['liste courte', champ('x', 'select', { options: ['Court'] }), 'modere'],
    ['liste de catégorie', champ('categorie', 'select', { options: ['A'] }), 'genereux'],
    ['désignation', champ('designation_scenique'), 'etendu'],
    ['libellé nom complet', champ('x', 'texte', { libelle: 'Nom complet du tiers' }), 'etendu'],
    ['mot large', champ('lieu_plateau'), 'genereux'],
    ['libellé adresse', champ('x', 'texte', { libelle: 'Adresse' }), 'genereux'],
    ['téléphone', champ('telephone'), 'modere'],
    ['libellé ville', champ('x', 'texte', { libelle: 'Ville' }), 'modere'],
    ['court', champ('x', 'texte', { court: true }), 'modere'],
    ['autre', champ('x'), 'genereux'],
  ] as const)('profil : %s', (_cas, definition, attendu) => {
    expect(profilChamp(definition)).toBe(attendu);
  });
});

describe('pourcentagesLigne', () => {
  it.each([
    [[30], [100]],
    [
      [20, 20, 30, 30],
      [20, 20, 30, 30],
    ],
    [
      [30, 10, 20, 20],
      [38, 12, 25, 25],
    ],
    [
      [30, 30, 30],
      [34, 33, 33],
    ],
    [
      [40, 40, 30],
      [37, 36, 27],
    ],
    [
      [40, 10, 10, 10],
      [57, 15, 14, 14],
    ],
    [
      [40, 40, 30, 10],
      [32, 33, 25, 10],
    ],
  ])('%j → %j', (poids, attendu) => {
    const resultat = pourcentagesLigne(poids);
    expect(resultat).toEqual(attendu);
    expect(resultat.reduce((a, b) => a + b, 0)).toBe(100);
  });
});
