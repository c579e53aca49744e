// Module 3: performances and tours in cultural centres, festivals, schools and neighbourhoods.
import { compterStatut, compterTout, sommeMontants } from './indicateurs';
import type { DefinitionModule } from './types';
import { tableDuModule } from '../contrats/tables-modules';
import { dateDuJour } from '../formatage/dates';
import { referenceAutomatique } from './valeurs-auto';

export type RepresentationPublique = {
  code_date: string;
  date_spectacle: string;
  spectacle_joue: string;
  lieu_diffusion: string;
  type_diffusion: string;
  public_present: number;
  recette_soiree: number;
  statut: string;
  observations: string;
};

const exemples: readonly RepresentationPublique[] = [
  {
    code_date: 'SPE-THE-01',
    date_spectacle: '29/11/2026',
    spectacle_joue: 'Les Tambours du Carrefour',
    lieu_diffusion: 'Institut Français · Brazzaville',
    type_diffusion: 'Centre Culturel / Institut',
    public_present: 280,
    recette_soiree: 450000,
    statut: 'Jouée (Salle comble)',
    observations: 'Standing ovation de 5 minutes · Invitation reçue pour le festival de Pointe-Noire.',
  },
  {
    code_date: 'SPE-THE-02',
    date_spectacle: '26/11/2026',
    spectacle_joue: "La Voix des Enfants de l'Eau",
    lieu_diffusion: 'Esplanade Mairie de Talangaï',
    type_diffusion: 'Scène ouverte de quartier',
    public_present: 350,
    recette_soiree: 250000,
    statut: 'Jouée',
    observations: "Représentation en plein air financée par le programme d'accès à l'eau potable.",
  },
  {
    code_date: 'SPE-THE-03',
    date_spectacle: '12/12/2026',
    spectacle_joue: 'Le Mariage du Chef de Quartier',
    lieu_diffusion: 'Espace Culturel Bertin Malonga Nkéri',
    type_diffusion: "Festival d'arts vivants",
    public_present: 0,
    recette_soiree: 400000,
    statut: 'Contrat signé',
    observations: 'Montage décor à 10h00, balance son à 15h00, lever de rideau à 19h00.',
  },
];

export const definitionRepresentations: DefinitionModule<keyof RepresentationPublique> = {
  id: 'module3',
  nom: 'Représentations & Tournées',
  nomCourt: 'Tournées',
  icone: 'calendrier',
  table: tableDuModule('module3'),
  objetCentral: 'Représentation publique',
  champs: [
    {
      cle: 'code_date',
      libelle: 'Réf. date tournée',
      type: 'texte',
      obligatoire: true,
      court: true,
      // The same prefix as the rehearsals: not a slip, performance references also start with "REP-".
      auto: () => referenceAutomatique('REP'),
    },
    {
      cle: 'date_spectacle',
      libelle: 'Date spectacle',
      type: 'date',
      obligatoire: true,
      court: true,
      auto: () => dateDuJour(),
    },
    { cle: 'spectacle_joue', libelle: 'Pièce présentée', type: 'texte', obligatoire: true },
    { cle: 'lieu_diffusion', libelle: 'Centre culturel / Quartier', type: 'texte', obligatoire: true },
    {
      cle: 'type_diffusion',
      libelle: "Cadre d'accueil",
      type: 'select',
      obligatoire: true,
      court: true,
      options: [
        'Centre Culturel / Institut',
        "Festival d'arts vivants",
        'Scène ouverte de quartier',
        'Établissement scolaire',
        'Prestation ONG / Sensibilis.',
      ],
    },
    { cle: 'public_present', libelle: 'Spectateurs', type: 'entier', obligatoire: true, court: true },
    { cle: 'recette_soiree', libelle: 'Billetterie / Cachet', type: 'montant', obligatoire: true, court: true },
    {
      cle: 'statut',
      libelle: 'Statut',
      type: 'statut',
      obligatoire: true,
      court: true,
      options: ['Jouée (Salle comble)', 'Jouée', 'Contrat signé', 'Option posée', 'Reportée'],
    },
    { cle: 'observations', libelle: 'Accueil du public & presse', type: 'textarea' },
  ],
  colonnes: ['code_date', 'date_spectacle', 'spectacle_joue', 'lieu_diffusion', 'public_present', 'recette_soiree'],
  triDefaut: { colonne: 'date_spectacle', sens: 'desc' },
  indicateurs: [
    sommeMontants('Total billetterie / cachet', 'recette_soiree'),
    compterStatut('Tournées (Jouée (Salle comble))', 'Jouée (Salle comble)'),
    compterTout('Total tournées'),
  ],
  documents: [
    {
      id: 'feuille-route-tournee-theatre-a4',
      nom: 'Feuille de route de tournée et compte-rendu de représentation A4',
      format: 'A4',
      signable: true,
    },
  ],
  exemples,
};
