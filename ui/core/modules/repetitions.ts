// Module 2: the rehearsal schedule — readings, run-throughs and technical calls.
import { compterStatut, compterTout, sommeMontants } from './indicateurs';
import type { DefinitionModule } from './types';
import { tableDuModule } from '../contrats/tables-modules';
import { dateDuJour } from '../formatage/dates';
import { referenceAutomatique } from './valeurs-auto';

export type SeanceRepetition = {
  code_repetition: string;
  date_seance: string;
  piece_travaillee: string;
  lieu_plateau: string;
  etape_travail: string;
  comediens_presents: number;
  frais_collation_transport: number;
  statut: string;
  observations: string;
};

const exemples: readonly SeanceRepetition[] = [
  {
    code_repetition: 'REP-THE-01',
    date_seance: '28/11/2026',
    piece_travaillee: 'Le Mariage du Chef de Quartier',
    lieu_plateau: 'Cour Espace Culturel Poto-Poto',
    etape_travail: 'Filage intégral costumes',
    comediens_presents: 6,
    frais_collation_transport: 15000,
    statut: 'Filage validé',
    observations: "Rythme comique maîtrisé à l'acte III · Resserrer la transition musicale finale.",
  },
  {
    code_repetition: 'REP-THE-02',
    date_seance: '30/11/2026',
    piece_travaillee: 'Les Tambours du Carrefour',
    lieu_plateau: 'Grande Salle Institut Français',
    etape_travail: 'Calage lumière & son',
    comediens_presents: 7,
    frais_collation_transport: 20000,
    statut: 'Tenue',
    observations: "14 états lumineux mémorisés à la console avec le régisseur d'accueil.",
  },
  {
    code_repetition: 'REP-THE-03',
    date_seance: '03/12/2026',
    piece_travaillee: 'Le Mariage du Chef de Quartier',
    lieu_plateau: 'Centre Culturel Municipal',
    etape_travail: 'Couturière / Générale',
    comediens_presents: 6,
    frais_collation_transport: 15000,
    statut: 'Programmée',
    observations: 'Générale devant invités de presse jeudi à 18h00.',
  },
];

export const definitionRepetitions: DefinitionModule<keyof SeanceRepetition> = {
  id: 'module2',
  nom: 'Répétitions, Filages & Troupe',
  nomCourt: 'Répétitions',
  icone: 'equipe',
  table: tableDuModule('module2'),
  objetCentral: 'Séance de répétition',
  champs: [
    {
      cle: 'code_repetition',
      libelle: 'N° répétition',
      type: 'texte',
      obligatoire: true,
      court: true,
      auto: () => referenceAutomatique('REP'),
    },
    {
      cle: 'date_seance',
      libelle: 'Date séance',
      type: 'date',
      obligatoire: true,
      court: true,
      auto: () => dateDuJour(),
    },
    { cle: 'piece_travaillee', libelle: 'Spectacle répété', type: 'texte', obligatoire: true },
    { cle: 'lieu_plateau', libelle: 'Lieu / Espace', type: 'texte', obligatoire: true, court: true },
    {
      cle: 'etape_travail',
      libelle: 'Étape de création',
      type: 'select',
      obligatoire: true,
      court: true,
      options: [
        'Lecture à la table / Italienne',
        'Mise en espace & Corps',
        'Travail des scènes clés',
        'Filage intégral costumes',
        'Calage lumière & son',
        'Couturière / Générale',
      ],
    },
    { cle: 'comediens_presents', libelle: 'Artistes présents', type: 'entier', obligatoire: true, court: true },
    { cle: 'frais_collation_transport', libelle: 'Transport & Eau', type: 'montant', obligatoire: true, court: true },
    {
      cle: 'statut',
      libelle: 'Statut',
      type: 'statut',
      obligatoire: true,
      court: true,
      options: ['Tenue', 'Programmée', 'Filage validé', 'Reportée'],
    },
    { cle: 'observations', libelle: 'Notes du metteur en scène', type: 'textarea' },
  ],
  colonnes: ['code_repetition', 'date_seance', 'piece_travaillee', 'etape_travail', 'comediens_presents', 'statut'],
  triDefaut: { colonne: 'date_seance', sens: 'desc' },
  indicateurs: [
    sommeMontants('Total transport & eau', 'frais_collation_transport'),
    compterStatut('Répétitions (Tenue)', 'Tenue'),
    compterTout('Total répétitions'),
  ],
  documents: [
    {
      id: 'feuille-service-repetition-theatre-a4',
      nom: 'Feuille de service de répétition et notes de mise en scène A4',
      format: 'A4',
      signable: true,
    },
  ],
  exemples,
};
