// Module 1: the repertoire — plays created by the troupe and their casting.
import { compterStatut, compterTout, sommeMontants } from './indicateurs';
import type { DefinitionModule } from './types';
import { tableDuModule } from '../contrats/tables-modules';
import { dateDuJour } from '../formatage/dates';
import { referenceAutomatique } from './valeurs-auto';

export type CreationTheatrale = {
  code_piece: string;
  date_creation: string;
  titre_spectacle: string;
  auteur_dramaturge: string;
  genre_dramatique: string;
  duree_minutes: number;
  nb_artistes: number;
  budget_montage: number;
  statut: string;
  observations: string;
};

const exemples: readonly CreationTheatrale[] = [
  {
    code_piece: 'CRE-THE-2026-01',
    date_creation: '15/11/2026',
    titre_spectacle: 'Les Tambours du Carrefour',
    auteur_dramaturge: 'Texte Bertin Malonga Nkéri · M.E.S. Hilaire Ondzié',
    genre_dramatique: 'Drame contemporain africain',
    duree_minutes: 75,
    nb_artistes: 7,
    budget_montage: 650000,
    statut: 'En tournée',
    observations: '5 comédiens sur plateau, 1 percussionniste live et 1 régisseur lumière.',
  },
  {
    code_piece: 'CRE-THE-2026-02',
    date_creation: '05/12/2026',
    titre_spectacle: 'Le Mariage du Chef de Quartier',
    auteur_dramaturge: 'Création collective Compagnie Zurid',
    genre_dramatique: 'Comédie satirique populaire',
    duree_minutes: 65,
    nb_artistes: 6,
    budget_montage: 380000,
    statut: 'En répétition',
    observations: 'Grande comédie populaire bilingue français/langues nationales pour places publiques.',
  },
  {
    code_piece: 'CRE-THE-2026-03',
    date_creation: '20/10/2026',
    titre_spectacle: "La Voix des Enfants de l'Eau",
    auteur_dramaturge: 'Solange Kibinda',
    genre_dramatique: 'Théâtre-forum communautaire',
    duree_minutes: 50,
    nb_artistes: 5,
    budget_montage: 290000,
    statut: 'Au répertoire',
    observations: 'Spectacle participatif joué dans les écoles et marchés avec débat public.',
  },
];

export const definitionCreations: DefinitionModule<keyof CreationTheatrale> = {
  id: 'module1',
  nom: 'Créations, Pièces & Distribution',
  nomCourt: 'Pièces',
  icone: 'dossier',
  table: tableDuModule('module1'),
  objetCentral: 'Création théâtrale',
  champs: [
    {
      cle: 'code_piece',
      libelle: 'Réf. création',
      type: 'texte',
      obligatoire: true,
      court: true,
      auto: () => referenceAutomatique('CAI'),
    },
    {
      cle: 'date_creation',
      libelle: 'Date première',
      type: 'date',
      obligatoire: true,
      court: true,
      auto: () => dateDuJour(),
    },
    { cle: 'titre_spectacle', libelle: 'Titre de la pièce', type: 'texte', obligatoire: true },
    { cle: 'auteur_dramaturge', libelle: 'Auteur & Mise en scène', type: 'texte', obligatoire: true },
    {
      cle: 'genre_dramatique',
      libelle: 'Genre scénique',
      type: 'select',
      obligatoire: true,
      court: true,
      options: [
        'Comédie satirique populaire',
        'Drame contemporain africain',
        'Conte théâtralisé & Griot',
        'Théâtre-forum communautaire',
        'Jeune public & Scolaires',
        'Classique revisité',
      ],
    },
    { cle: 'duree_minutes', libelle: 'Durée (min)', type: 'entier', obligatoire: true, court: true },
    { cle: 'nb_artistes', libelle: 'Comédiens & Régie', type: 'entier', obligatoire: true, court: true },
    { cle: 'budget_montage', libelle: 'Budget production', type: 'montant', obligatoire: true, court: true },
    {
      cle: 'statut',
      libelle: 'Statut',
      type: 'statut',
      obligatoire: true,
      court: true,
      options: ['En tournée', 'En répétition', "À l'affiche", 'En écriture', 'Au répertoire'],
    },
    { cle: 'observations', libelle: 'Synopsis & distribution des rôles', type: 'textarea' },
  ],
  colonnes: ['code_piece', 'titre_spectacle', 'genre_dramatique', 'duree_minutes', 'nb_artistes', 'statut'],
  triDefaut: { colonne: 'date_creation', sens: 'desc' },
  indicateurs: [
    sommeMontants('Total budget production', 'budget_montage'),
    compterStatut('Pièces (En tournée)', 'En tournée'),
    compterTout('Total pièces'),
  ],
  documents: [
    {
      id: 'dossier-artistique-creation-theatre-a4',
      nom: 'Dossier artistique et fiche de distribution de la pièce A4',
      format: 'A4',
      signable: true,
    },
  ],
  exemples,
};
