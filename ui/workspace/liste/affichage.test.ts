import { describe, expect, it } from 'vitest';
import { definitionCreations } from '../../core/modules/creations';
import { definitionRepetitions } from '../../core/modules/repetitions';
import { definitionTresorerie } from '../../core/modules/tresorerie';
import type { DefinitionModule, ValeursChamps } from '../../core/modules/types';
import { enregistrementsAffiches, FILTRE_TOUS, type CriteresListe } from './affichage';
import { normaliserRecherche } from './recherche';
import { basculerTri } from './tri';

const pieces: ValeursChamps[] = definitionCreations.exemples.map((exemple, rang) => ({
  ...exemple,
  id: `piece-${String(rang)}`,
  cree_le: `202${String(5 + rang)}-01-0${String(rang + 1)}T10:00:00.000Z`,
  est_exemple: false,
}));
const sansCritere: CriteresListe = { recherche: '', filtre: FILTRE_TOUS, tri: { colonne: undefined, sens: 'desc' } };
const ids = (liste: readonly ValeursChamps[]) => liste.map((e) => e['id']);

describe('recherche', () => {
  it.each([
    ['  Théâtre  ', 'theatre'],
    ['ÉCOLE', 'ecole'],
    ['Ça', 'ca'],
    [null, ''],
  ])('normalise %j en %j', (texte, attendu) => {
    expect(normaliserRecherche(texte)).toBe(attendu);
  });

  it.each([
    ['theatre', ['piece-2']], // "Théâtre-forum communautaire"
    ['TAMBOURS', ['piece-0']],
    ['  chef de  ', ['piece-1']],
    ['2026', ['piece-1']], // only through the creation time 2026-01-02
    ['piece-0', ['piece-0']], // metadata are searched too
    ['false', ['piece-0', 'piece-1', 'piece-2']],
    ['introuvable', []],
    ['', ['piece-0', 'piece-1', 'piece-2']],
  ])('« %s » trouve %j', (recherche, attendus) => {
    const avecDates = pieces.map((p) => ({ ...p, date_creation: '', code_piece: '' }));
    expect(ids(enregistrementsAffiches(definitionCreations, avecDates, { ...sansCritere, recherche }))).toEqual(
      attendus,
    );
  });
});

describe('filtre par statut', () => {
  it('garde les statuts égaux au filtre, et tout avec « TOUS »', () => {
    expect(ids(enregistrementsAffiches(definitionCreations, pieces, { ...sansCritere, filtre: 'En tournée' }))).toEqual(
      ['piece-0'],
    );
    expect(ids(enregistrementsAffiches(definitionCreations, pieces, { ...sansCritere, filtre: 'en tournée' }))).toEqual(
      [],
    );
    expect(enregistrementsAffiches(definitionCreations, pieces, sansCritere)).toHaveLength(3);
  });
});

describe('tri', () => {
  const trier = (
    module: DefinitionModule,
    liste: ValeursChamps[],
    colonne: string,
    sens: 'asc' | 'desc',
    cle = colonne,
  ) => enregistrementsAffiches(module, liste, { ...sansCritere, tri: { colonne, sens } }).map((e) => e[cle]);

  it('par nombre, par date JJ/MM/AAAA, puis en collation française', () => {
    expect(trier(definitionCreations, pieces, 'duree_minutes', 'asc')).toEqual([50, 65, 75]);
    const repetitions = definitionRepetitions.exemples.map((e) => ({ ...e }));
    expect(trier(definitionRepetitions, repetitions, 'date_seance', 'asc')).toEqual([
      '28/11/2026',
      '30/11/2026',
      '03/12/2026',
    ]);
    expect(trier(definitionRepetitions, repetitions, 'date_seance', 'desc')).toEqual([
      '03/12/2026',
      '30/11/2026',
      '28/11/2026',
    ]);
    const titres = ['Zèbre', 'école', 'Éclat', 'abri', 'Ecole'].map((titre_spectacle) => ({ titre_spectacle }));
    expect(trier(definitionCreations, titres, 'titre_spectacle', 'asc')).toEqual([
      'abri',
      'Éclat',
      'Ecole',
      'école',
      'Zèbre',
    ]);
  });

  it('compte un montant vide pour 0, lit les montants écrits en texte et reste stable', () => {
    const contrats: ValeursChamps[] = [
      { id: 'a', montant_verse: '12 500' },
      { id: 'b', montant_verse: '' },
      { id: 'c', montant_verse: 900 },
      { id: 'd' },
      { id: 'e', montant_verse: 'abc' },
    ];
    expect(trier(definitionTresorerie, contrats, 'montant_verse', 'asc', 'id')).toEqual(['b', 'd', 'e', 'c', 'a']);
    expect(trier(definitionTresorerie, contrats, 'montant_verse', 'desc', 'id')).toEqual(['a', 'c', 'b', 'd', 'e']);
  });

  it('garde l’ordre du tri, égalités comprises, pendant une recherche dans la même liste chargée', () => {
    const liste: ValeursChamps[] = [
      { id: 'a', montant_verse: 5, observations: 'x' },
      { id: 'b', montant_verse: 1 },
      { id: 'c', montant_verse: 5, observations: 'x' },
      { id: 'd', montant_verse: 1, observations: 'x' },
    ];
    const parMontant = { colonne: 'montant_verse', sens: 'desc' } as const;
    const afficher = (criteres: Partial<CriteresListe>) =>
      ids(enregistrementsAffiches(definitionTresorerie, liste, { ...sansCritere, ...criteres }));
    expect(afficher({ tri: parMontant })).toEqual(['a', 'c', 'b', 'd']);
    expect(afficher({ tri: parMontant, recherche: 'x' })).toEqual(['a', 'c', 'd']);
    expect(afficher({ tri: { colonne: 'id', sens: 'desc' }, recherche: 'x' })).toEqual(['d', 'c', 'a']);
    expect(afficher({ recherche: 'x' })).toEqual(['a', 'c', 'd']);
  });

  it('compare tel quel une date hors format', () => {
    const seances = [{ date_seance: '2026-12-01' }, { date_seance: '15/01/2026' }, { date_seance: '' }];
    expect(trier(definitionRepetitions, seances, 'date_seance', 'asc')).toEqual(['', '15/01/2026', '2026-12-01']);
  });

  it('sans colonne garde l’ordre de chargement', () => {
    expect(ids(enregistrementsAffiches(definitionCreations, pieces, sansCritere))).toEqual([
      'piece-0',
      'piece-1',
      'piece-2',
    ]);
  });

  it.each([
    [{ colonne: undefined, sens: 'desc' }, 'a', { colonne: 'a', sens: 'asc' }],
    [{ colonne: 'a', sens: 'asc' }, 'a', { colonne: 'a', sens: 'desc' }],
    [{ colonne: 'a', sens: 'desc' }, 'a', { colonne: 'a', sens: 'asc' }],
    [{ colonne: 'a', sens: 'desc' }, 'b', { colonne: 'b', sens: 'asc' }],
  ] as const)('un clic sur une tête depuis %j (%s) donne %j', (avant, colonne, apres) => {
    expect(basculerTri(avant, colonne)).toEqual(apres);
  });
});
