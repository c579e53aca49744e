import { describe, expect, it } from 'vitest';
import { listeModules } from '../../core/modules/liste-modules';
import { definitionCreations } from '../../core/modules/creations';
import { definitionTresorerie } from '../../core/modules/tresorerie';
import type { DefinitionModule } from '../../core/modules/types';
import { colonnesListeTelephone, totauxTelephone } from './telephone';

describe('colonnesListeTelephone', () => {
  // « réf. » : a reference, whole up to a reference's usual length; titles wrap, figures stay whole.
  it('choisit les colonnes attendues pour les cinq modules', () => {
    expect(
      listeModules.map((module) =>
        colonnesListeTelephone(module).map((c) => `${c.cle}:${c.enTete}:${c.alignement}${c.reference ? ':réf.' : ''}`),
      ),
    ).toEqual([
      ['code_piece:Réf.:left:réf.', 'titre_spectacle:Titre:left', 'statut:Statut:center'],
      ['code_repetition:Réf.:left:réf.', 'date_seance:Date:center', 'statut:Statut:center'],
      ['code_date:Réf.:left:réf.', 'date_spectacle:Date:center', 'recette_soiree:Billetterie:right'],
      ['code_malle:Réf.:left:réf.', 'designation_scenique:Costume:left', 'statut:Statut:center'],
      ['code_contrat:Réf.:left:réf.', 'date_operation:Date:center', 'montant_attendu:Montant:right'],
    ]);
  });

  const champ = (cle: string, type: 'texte' | 'montant' | 'statut' | 'entier') => ({ cle, libelle: cle, type });
  const module = (
    colonnes: string[],
    champs = colonnes.map((cle) => champ(cle, cle.startsWith('m') ? 'montant' : cle === 'statut' ? 'statut' : 'texte')),
  ): DefinitionModule => ({
    ...definitionCreations,
    champs,
    colonnes,
  });

  it.each([
    [
      ['a', 'm1', 'b'],
      ['a', 'b', 'm1'],
    ], // the amount fills a free place after the texts
    [
      ['a', 'b', 'c', 'm1'],
      ['a', 'b', 'm1'],
    ], // it replaces the last text
    [
      ['m0', 'a', 'm1', 'b'],
      ['m0', 'a', 'm1'],
    ], // the first column is never the amount N
    [
      ['a', 'm1'],
      ['a', 'm1'],
    ],
    [
      ['a', 'statut', 'm1'],
      ['a', 'm1', 'statut'],
    ],
    [['a'], ['a']],
    [['statut'], ['statut']],
    [[], []],
  ])('%j → %j', (colonnes, attendu) => {
    expect(colonnesListeTelephone(module(colonnes)).map((c) => c.cle)).toEqual(attendu);
  });

  it('prend les trois premiers champs quand le module n’a pas de colonnes', () => {
    const sansColonnes = { ...definitionTresorerie, colonnes: [] };
    expect(colonnesListeTelephone(sansColonnes).map((c) => c.cle)).toEqual([
      'code_contrat',
      'date_operation',
      'partenaire_artiste',
    ]);
  });
});

describe('totauxTelephone', () => {
  const colonnes = colonnesListeTelephone(definitionTresorerie);

  it('additionne les colonnes de montants au centime et compte les éléments affichés', () => {
    const totaux = totauxTelephone(
      colonnes,
      [
        { montant_attendu: 1000.255 },
        { montant_attendu: '2 000' },
        { montant_attendu: 'abc' },
        { montant_attendu: '' },
        {},
      ],
      'FCFA',
    );
    expect(totaux).toEqual({ libelle: 'Total (5)', valeurs: [undefined, undefined, '3 000 FCFA'] });
  });

  it('n’existe pas sans élément ou sans colonne de montant', () => {
    expect(totauxTelephone(colonnes, [], 'FCFA')).toBeUndefined();
    expect(
      totauxTelephone(colonnesListeTelephone(definitionCreations), [{ budget_montage: 5 }], 'FCFA'),
    ).toBeUndefined();
  });
});
