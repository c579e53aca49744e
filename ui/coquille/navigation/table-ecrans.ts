// The screens the shell can show and the navigation contract each one keeps. The shell reads only
// the title and the bar flags; the contract columns document how a screen enters and leaves.

export type Ecran =
  | 'accueil'
  | 'module'
  | 'parametres'
  | 'mises_a_jour'
  | 'equipe'
  | 'journal'
  | 'formation'
  | 'aide'
  | 'apropos'
  | 'agenda'
  | 'corbeille'
  | 'troupe';

export type Barre = 'superieure' | 'inferieure' | 'contextuelle';

export interface DefinitionEcran {
  readonly titreDefaut: string;
  readonly afficherBarreContextuelle: boolean;
  readonly afficherBarreInferieure: boolean;
  readonly afficherBoutonAccueil: boolean;
  readonly protectionSaisie: boolean;
  readonly role: 'racine' | 'module_principal' | 'secondaire';
  readonly pointsEntree: readonly string[];
  readonly destinationsSortie: readonly string[];
  readonly comportementRetour: string;
  readonly comportementFermer: string;
  readonly barresRequises: readonly Barre[];
}

const RETOUR_REEL = "Dépile l'historique réel";
const FERMER_PRECEDENT = "Revient à l'écran précédent";
const BARRES_SECONDAIRES: readonly Barre[] = ['superieure', 'contextuelle'];

function secondaire(
  titreDefaut: string,
  pointsEntree: readonly string[],
  destinationsSortie: readonly string[],
  comportementRetour = RETOUR_REEL,
): DefinitionEcran {
  return {
    titreDefaut,
    afficherBarreContextuelle: true,
    afficherBarreInferieure: false,
    afficherBoutonAccueil: true,
    protectionSaisie: false,
    role: 'secondaire',
    pointsEntree,
    destinationsSortie,
    comportementRetour,
    comportementFermer: FERMER_PRECEDENT,
    barresRequises: BARRES_SECONDAIRES,
  };
}

const MENUS = ['menu_modules', 'menu_plus'] as const;

export const tableEcrans: Readonly<Record<Ecran, DefinitionEcran>> = {
  accueil: {
    titreDefaut: 'Tableau de bord',
    afficherBarreContextuelle: false,
    afficherBarreInferieure: true,
    afficherBoutonAccueil: false,
    protectionSaisie: false,
    role: 'racine',
    pointsEntree: ['demarrage', ...MENUS, 'bouton_accueil'],
    destinationsSortie: ['module', 'parametres', 'mises_a_jour', 'equipe', 'journal', 'formation', 'aide', 'apropos'],
    comportementRetour: "Reste sur l'écran d'accueil sans éjection sur l'écran d'accueil du téléphone",
    comportementFermer: 'N/A (racine)',
    barresRequises: ['superieure', 'inferieure'],
  },
  module: {
    titreDefaut: 'Module métier',
    afficherBarreContextuelle: false,
    afficherBarreInferieure: true,
    afficherBoutonAccueil: true,
    protectionSaisie: true,
    role: 'module_principal',
    pointsEntree: ['barre_inferieure', ...MENUS, 'accueil'],
    destinationsSortie: ['formulaire', 'fiche', 'apercu_pdf', 'accueil', 'precedent'],
    comportementRetour:
      "Dépile l'historique réel ou ferme la sous-vue (formulaire/fiche/PDF) avec conservation du contexte",
    comportementFermer: 'Ferme la sous-vue active sans perte silencieuse',
    barresRequises: ['superieure', 'inferieure'],
  },
  parametres: secondaire(
    'Paramètres',
    [...MENUS, 'barre_superieure'],
    ['precedent', 'accueil', 'mises_a_jour'],
    "Dépile l'historique réel sans perte de contexte",
  ),
  mises_a_jour: secondaire(
    'Mises à jour & Nouveautés',
    [...MENUS, 'parametres', 'apropos', 'accueil'],
    ['precedent', 'accueil'],
  ),
  equipe: secondaire('Équipe & Wi-Fi local', MENUS, ['precedent', 'accueil']),
  journal: secondaire("Journal d'audit SHA-256", MENUS, ['precedent', 'accueil']),
  formation: secondaire('Formation hors ligne', [...MENUS, 'module'], ['precedent', 'accueil', 'apercu_pdf']),
  aide: secondaire('Aide interactive', [...MENUS, 'accueil'], ['precedent', 'accueil', 'mises_a_jour']),
  apropos: secondaire('À propos', MENUS, ['precedent', 'accueil', 'mises_a_jour']),
  agenda: secondaire('Agenda de la troupe', MENUS, ['precedent', 'accueil', 'module', 'apercu_pdf']),
  corbeille: secondaire('Corbeille', MENUS, ['precedent', 'accueil']),
  troupe: secondaire('Troupe', MENUS, ['precedent', 'accueil', 'apercu_pdf']),
};
