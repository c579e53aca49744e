import { describe, expect, it } from 'vitest';
import { alignementParDefaut, champKilometrage, champMonetaire, champPourcentage, valeurInsecable } from './classement';

describe('champMonetaire', () => {
  it.each([
    ['budget_montage', 'montant', true],
    ['nb_artistes', 'montant', true],
    ['reste_a_payer', 'calcule', true],
    ['montant_verse', 'entier', true],
    ['prix_unitaire', 'decimal', true],
    ['PRIX_UNITAIRE', 'decimal', true],
    ['part_chauffeur', 'calcule', true],
    ['duree_minutes', 'entier', false],
    ['nb_artistes', 'entier', false],
    ['quantite_elements', 'entier', false],
    ['cout_km', 'calcule', false],
    ['taux_remise', 'decimal', false],
    ['montant_mois', 'calcule', false],
    ['montant_libelle', 'texte', false],
    ['total', 'select', false],
    ['part_artiste', 'calcule', false],
    ['', undefined, false],
  ])('%j (%j) → %j', (cle, type, attendu) => {
    expect(champMonetaire(cle, type)).toBe(attendu);
  });
});

describe('champKilometrage', () => {
  it.each([
    ['kilometrage_retour', '', true],
    ['compteur', 'Compteur (km)', true],
    ['distance_km', 'Distance', true],
    ['compteur', 'Kilométrage', false],
    ['compteur', 'Kilometrage', true],
    ['tarif_km', 'Tarif (km)', false],
    ['kmh', 'Vitesse', false],
    ['distance', 'Distance en kms', false],
    [undefined, undefined, false],
  ])('%j / %j → %j', (cle, libelle, attendu) => {
    expect(champKilometrage(cle, libelle)).toBe(attendu);
  });
});

describe('champPourcentage', () => {
  it.each([
    ['remise_pct', 'Remise', 'decimal', true],
    ['remise', 'Remise pct', 'entier', true],
    ['pourcentage', 'Part', 'entier', true],
    ['taux', 'Taux de remplissage (%)', 'decimal', true],
    ['taux', 'Taux ()', 'decimal', true],
    ['montant_pct', 'Montant', 'entier', false],
    ['remise_pct', 'Remise', 'texte', false],
    ['pctx', 'Remise', 'entier', false],
  ])('%j / %j (%j) → %j', (cle, libelle, type, attendu) => {
    expect(champPourcentage(cle, libelle, type)).toBe(attendu);
  });
});

describe('valeurInsecable', () => {
  it.each([
    ['code_contrat', 'texte', true],
    ['date_operation', 'date', true],
    ['statut', 'statut', true],
    ['montant_attendu', 'montant', true],
    ['reste_a_payer', 'calcule', true],
    ['designation_scenique', 'texte', false],
    ['partenaire_artiste', 'texte', false],
  ])('%s (%s) → %j', (cle, type, attendu) => {
    expect(valeurInsecable(cle, type)).toBe(attendu);
  });
});

describe('alignementParDefaut', () => {
  it.each([
    ['budget_montage', 'montant', 'right'],
    ['duree_minutes', 'entier', 'right'],
    ['poids', 'decimal', 'right'],
    ['reste_a_payer', 'calcule', 'right'],
    ['ecart_caisse', 'calcule', 'right'],
    ['resultat', 'calcule', 'left'],
    ['prix_affiche', 'texte', 'right'],
    ['ecart_caisse', 'texte', 'left'],
    ['date_seance', 'date', 'center'],
    ['statut', 'statut', 'center'],
    ['code_piece', 'texte', 'center'],
    ['reference', 'texte', 'center'],
    ['id', 'texte', 'center'],
    ['id_externe', 'texte', 'center'],
    ['idee', 'texte', 'left'],
    ['derniere_date', 'texte', 'center'],
    ['etat_materiel', 'select', 'center'],
    ['titre_spectacle', 'texte', 'left'],
    ['observations', 'textarea', 'left'],
    [undefined, undefined, 'left'],
  ])('%j (%j) → %j', (cle, type, attendu) => {
    expect(alignementParDefaut(cle, type)).toBe(attendu);
  });
});
