// The help content: the "Prise en main" themes, each module's steps, and the printable guide that
// gathers them. One source, so the screen and the printed guide never say different things.
import type { DocumentAOuvrir } from '../commun/document-a4';
import { identiteApplication } from '../identite/identite-application';
import { listeModules } from '../modules/liste-modules';
import { dateDuJour } from '../formatage/dates';
import type { DefinitionModule } from '../modules/types';
import type { Structure } from '../parametres/structure';

export interface ThemeAide {
  id: 'hors-ligne' | 'mises-a-jour' | 'securite';
  titre: string;
  paragraphes: string[];
}

export const themesPriseEnMain: readonly ThemeAide[] = [
  {
    id: 'hors-ligne',
    titre: 'Travail 100 % hors ligne et données locales',
    paragraphes: [
      "Toutes vos données sont enregistrées directement sur votre appareil. Aucune connexion Internet n'est requise pour saisir, rechercher, filtrer, imprimer ou exporter vos documents PDF et CSV.",
    ],
  },
  {
    id: 'mises-a-jour',
    titre: 'Mises à jour ponctuelles et journal des nouveautés',
    paragraphes: [
      "Quand une connexion est disponible, l'application peut vérifier s'il existe une nouvelle version. Chaque mise à jour est vérifiée avant son installation et vos données sont sauvegardées au préalable.",
      'Le journal des nouveautés reste lisible hors ligne : il décrit ce que chaque version apporte.',
    ],
  },
  {
    id: 'securite',
    titre: 'Sauvegardes chiffrées et sécurité',
    paragraphes: [
      'Exportez régulièrement une sauvegarde chiffrée depuis « Paramètres » et gardez-la sur une clé USB ou un autre appareil : elle permet de tout retrouver en cas de panne ou de perte.',
      "Quand vous vous éloignez de l'ordinateur, verrouillez l'application avec le bouton cadenas : votre code PIN sera demandé pour reprendre.",
    ],
  },
];

// Fields listed in a module's help: the required ones, or the first few when none is required.
export const CHAMPS_ETAPES_SANS_OBLIGATOIRE = 4;
export const CHAMPS_GUIDE = 6;

export function documentAssocie(module: DefinitionModule): string {
  return module.documents[0]?.nom ?? 'Document A4';
}

export function nomCourtModule(module: DefinitionModule): string {
  return module.nomCourt ?? module.nom;
}

export function etapesModule(module: DefinitionModule): string[] {
  const obligatoires = module.champs.filter((champ) => champ.obligatoire).map((champ) => champ.libelle);
  const champs =
    obligatoires.length > 0
      ? obligatoires
      : module.champs.slice(0, CHAMPS_ETAPES_SANS_OBLIGATOIRE).map((champ) => champ.libelle);
  return [
    'Créez un enregistrement avec le bouton « + » en haut à droite de la liste.',
    `Renseignez les champs obligatoires : ${champs.join(', ')}.`,
    'Ouvrez une ligne pour la consulter, la modifier, la partager sur WhatsApp, afficher « Aperçu & PDF A4 » ou « Imprimer ».',
    'Utilisez « Fiche vierge » pour imprimer un formulaire papier à remplir sur le terrain, et « CSV » pour exporter ou importer vos données.',
  ];
}

export const POINTS_GUIDE_MODULE = [
  'Appuyez sur « + » pour créer un nouvel enregistrement.',
  'Ouvrez une ligne pour consulter la fiche complète, partager sur WhatsApp, afficher « Aperçu & PDF A4 » ou « Imprimer ».',
  'Utilisez « Fiche vierge » en tête de liste pour imprimer un relevé papier de terrain.',
];

export function nomFichierGuide(): string {
  return `Guide-Aide-${identiteApplication.codeCourt.toLowerCase()}.pdf`;
}

export function documentGuide(structure: Structure, maintenant: Date = new Date()): DocumentAOuvrir {
  const { nom, version, codeCourt } = identiteApplication;
  return {
    document: {
      titre: `Guide d'utilisation hors ligne — ${nom}`,
      sousTitre: `Manuel pratique pas-à-pas · Version ${version}`,
      reference: `AIDE-${codeCourt}`,
      dateDocument: dateDuJour(maintenant),
      structure,
      sections: [
        ...themesPriseEnMain.map((theme) => ({ titre: theme.titre, paragraphes: theme.paragraphes })),
        ...listeModules.map((module) => ({
          titre: `Module : ${module.nom} (${module.objetCentral})`,
          paragraphes: [
            `Document officiel associé : ${documentAssocie(module)}`,
            `Champs principaux : ${module.champs
              .slice(0, CHAMPS_GUIDE)
              .map((champ) => champ.libelle)
              .join(', ')}`,
          ],
          points: POINTS_GUIDE_MODULE,
        })),
      ],
      signable: false,
      orientation: 'portrait',
    },
    // The guide has one orientation; the viewer may still offer the other.
    nomFichierPdf: nomFichierGuide,
  };
}
