// Module 4: costumes, sets and technical equipment, packed in trunks for touring.
import { compterStatut, compterTout, sommeMontants } from './indicateurs';
import type { DefinitionModule } from './types';
import { tableDuModule } from '../contrats/tables-modules';
import { dateDuJour } from '../formatage/dates';
import { referenceAutomatique } from './valeurs-auto';

export type MalleEquipement = {
  code_malle: string;
  date_verification: string;
  designation_scenique: string;
  departement_regie: string;
  spectacle_rattache: string;
  quantite_elements: number;
  valeur_assurance: number;
  statut: string;
  observations: string;
};

const exemples: readonly MalleEquipement[] = [
  {
    code_malle: 'MAL-COS-01',
    date_verification: '30/11/2026',
    designation_scenique: 'Malle costumes raphia royal, pagnes & tuniques',
    departement_regie: 'Costumes & Coiffes',
    spectacle_rattache: 'Les Tambours du Carrefour',
    quantite_elements: 14,
    valeur_assurance: 220000,
    statut: 'Prêt en malle tournée',
    observations: 'Costumes pressés et houssés après la représentation de vendredi.',
  },
  {
    code_malle: 'MAL-DEC-02',
    date_verification: '30/11/2026',
    designation_scenique: 'Châssis bois emboîtables, bancs palabre & toile peinte',
    departement_regie: 'Décors démontables',
    spectacle_rattache: 'Le Mariage du Chef',
    quantite_elements: 6,
    valeur_assurance: 180000,
    statut: 'En retouche atelier',
    observations: 'Tient dans une camionnette bâchée standard (montage en 35 min).',
  },
  {
    code_malle: 'REG-LUM-03',
    date_verification: '30/11/2026',
    designation_scenique: '6 projecteurs PAR LED autonomes + console DMX',
    departement_regie: 'Éclairage & Gélatines',
    spectacle_rattache: 'Tournées quartiers',
    quantite_elements: 7,
    valeur_assurance: 340000,
    statut: 'Prêt en malle tournée',
    observations: "Permet de jouer en autonomie complète dans les cours d'écoles et quartiers.",
  },
];

export const definitionScenographie: DefinitionModule<keyof MalleEquipement> = {
  id: 'module4',
  nom: 'Costumes, Décors & Régie technique',
  nomCourt: 'Scénographie',
  icone: 'inventaire',
  table: tableDuModule('module4'),
  objetCentral: 'Malle ou équipement',
  champs: [
    {
      cle: 'code_malle',
      libelle: 'N° malle / matériel',
      type: 'texte',
      obligatoire: true,
      court: true,
      auto: () => referenceAutomatique('COS'),
    },
    {
      cle: 'date_verification',
      libelle: 'Date pointage',
      type: 'date',
      obligatoire: true,
      court: true,
      auto: () => dateDuJour(),
    },
    { cle: 'designation_scenique', libelle: 'Costume, décor ou régie', type: 'texte', obligatoire: true },
    {
      cle: 'departement_regie',
      libelle: 'Département',
      type: 'select',
      obligatoire: true,
      court: true,
      options: [
        'Costumes & Coiffes',
        'Décors démontables',
        'Accessoires de jeu',
        'Éclairage & Gélatines',
        'Sonorisation & Instruments',
      ],
    },
    { cle: 'spectacle_rattache', libelle: 'Spectacle / Commun', type: 'texte', obligatoire: true, court: true },
    { cle: 'quantite_elements', libelle: 'Nb pièces', type: 'entier', obligatoire: true, court: true },
    { cle: 'valeur_assurance', libelle: 'Valeur estimée', type: 'montant', obligatoire: true, court: true },
    {
      cle: 'statut',
      libelle: 'Statut',
      type: 'statut',
      obligatoire: true,
      court: true,
      options: ['Prêt en malle tournée', 'En retouche atelier', 'Sur plateau', 'À réparer'],
    },
    { cle: 'observations', libelle: 'Dimensions chargement & entretien', type: 'textarea' },
  ],
  colonnes: [
    'code_malle',
    'designation_scenique',
    'departement_regie',
    'quantite_elements',
    'valeur_assurance',
    'statut',
  ],
  triDefaut: { colonne: 'designation_scenique', sens: 'asc' },
  indicateurs: [
    sommeMontants('Total valeur estimée', 'valeur_assurance'),
    compterStatut('Scénographie (Prêt en malle tournée)', 'Prêt en malle tournée'),
    compterTout('Total scénographie'),
  ],
  documents: [
    {
      id: 'inventaire-malles-costumes-decors-a4',
      nom: 'Fiche technique et inventaire malles costumes, décors et régie A4',
      format: 'A4',
      signable: true,
    },
  ],
  exemples,
};
