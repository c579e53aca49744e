// Module 5: box office, fees paid to the cast, grants and the troupe's cash.
import { compterStatut, compterTout, soldeRestant, sommeMontants } from './indicateurs';
import type { DefinitionModule } from './types';
import { tableDuModule } from '../contrats/tables-modules';
import { dateDuJour } from '../formatage/dates';
import { referenceAutomatique } from './valeurs-auto';

export type ContratTresorerie = {
  code_contrat: string;
  date_operation: string;
  partenaire_artiste: string;
  nature_flux: string;
  mode_reglement: string;
  montant_attendu: number;
  montant_verse: number;
  reste_a_payer: number;
  statut: string;
  observations: string;
};

// Examples leave the balance out: it is computed when they are generated.
const exemples: readonly Omit<ContratTresorerie, 'reste_a_payer'>[] = [
  {
    code_contrat: 'FIN-THE-01',
    date_operation: '29/11/2026',
    partenaire_artiste: 'Coproduction & Billetterie Institut Français',
    nature_flux: 'Recette billetterie entrées',
    mode_reglement: 'Virement partenaire',
    montant_attendu: 450000,
    montant_verse: 450000,
    statut: 'Soldé',
    observations: 'Quote-part compagnie 80 % sur 280 billets vendus.',
  },
  {
    code_contrat: 'FIN-THE-02',
    date_operation: '30/11/2026',
    partenaire_artiste: 'Équipe artistique (7 comédiens & régisseur)',
    nature_flux: 'Cachets comédiens & régie',
    mode_reglement: 'Mobile Money',
    montant_attendu: 280000,
    montant_verse: 280000,
    statut: 'Cachets distribués',
    observations: "Feuille d'émargement des cachets signée après la représentation.",
  },
  {
    code_contrat: 'FIN-THE-03',
    date_operation: '01/12/2026',
    partenaire_artiste: 'Festival International Ruvaru di Vuvaru',
    nature_flux: 'Cession spectacle / Festival',
    mode_reglement: 'Virement partenaire',
    montant_attendu: 400000,
    montant_verse: 200000,
    statut: 'Avance reçue',
    observations: 'Acompte de 50 % à la signature, solde le soir de la représentation.',
  },
];

export const definitionTresorerie: DefinitionModule<keyof ContratTresorerie> = {
  id: 'module5',
  nom: 'Billetterie, Cachets & Trésorerie',
  nomCourt: 'Caisse Troupe',
  icone: 'banque',
  table: tableDuModule('module5'),
  objetCentral: 'Contrat ou cachet',
  champs: [
    {
      cle: 'code_contrat',
      libelle: 'N° bordereau / cachet',
      type: 'texte',
      obligatoire: true,
      court: true,
      auto: () => referenceAutomatique('TRE'),
    },
    {
      cle: 'date_operation',
      libelle: 'Date opération',
      type: 'date',
      obligatoire: true,
      court: true,
      auto: () => dateDuJour(),
    },
    { cle: 'partenaire_artiste', libelle: 'Diffuseur / Comédien / Tiers', type: 'texte', obligatoire: true },
    {
      cle: 'nature_flux',
      libelle: 'Poste financier',
      type: 'select',
      obligatoire: true,
      court: true,
      options: [
        'Cession spectacle / Festival',
        'Recette billetterie entrées',
        'Subvention culturelle / ONG',
        'Cachets comédiens & régie',
        'Transport décor & Affiches',
      ],
    },
    {
      cle: 'mode_reglement',
      libelle: 'Règlement',
      type: 'select',
      obligatoire: true,
      court: true,
      options: ['Virement partenaire', 'Espèces billetterie', 'Mobile Money'],
    },
    { cle: 'montant_attendu', libelle: 'Montant convenu', type: 'montant', obligatoire: true, court: true },
    { cle: 'montant_verse', libelle: 'Somme encaissée/payée', type: 'montant', obligatoire: true, court: true },
    { cle: 'reste_a_payer', libelle: 'Solde restant', type: 'calcule', court: true, calcule: soldeRestant },
    {
      cle: 'statut',
      libelle: 'Statut',
      type: 'statut',
      obligatoire: true,
      court: true,
      options: ['Soldé', 'Avance reçue', 'Cachets distribués', 'Facture envoyée'],
    },
    { cle: 'observations', libelle: 'Clé de répartition troupe & pièces', type: 'textarea' },
  ],
  colonnes: [
    'code_contrat',
    'date_operation',
    'partenaire_artiste',
    'montant_attendu',
    'montant_verse',
    'reste_a_payer',
  ],
  triDefaut: { colonne: 'date_operation', sens: 'desc' },
  indicateurs: [
    sommeMontants('Total encaissé', 'montant_verse'),
    sommeMontants('Reste à recouvrer', 'reste_a_payer'),
    compterStatut('Caisse Troupe (Soldé)', 'Soldé'),
    compterTout('Total caisse troupe'),
  ],
  documents: [
    {
      id: 'bordereau-billetterie-cachets-theatre-a4',
      nom: 'Bordereau de recette, cachets comédiens et trésorerie de compagnie A4',
      format: 'A4',
      signable: true,
    },
  ],
  exemples,
};
