// The training screen's documents as viewer requests: the evaluation subject and answer key
// (ordinary documents with their own file names and messages) and the certificates and diploma
// (drawn by their own layout for the PDF and the printed page).
import type { LigneFormation } from '../core/donnees/formation';
import { dateDuJour } from '../core/formatage/dates';
import type { DefinitionModule } from '../core/modules/types';
import { referenceCertificatProvisoire, referenceDiplome } from '../workspace/formation/notation';
import type { Orientation } from './definition';
import { demandeDocument, echecPdf, type DemandeDocument } from './demande-document';
import { documentEvaluation, nomFichierEvaluation, type ContexteEvaluation, type NatureEvaluation } from './evaluation';
import { imprimerPage, type ResultatAction } from './impression';
import { partagerFichier } from './partage';
import { exporterDescriptionPdf, pdfEnBase64, TYPE_MIME_PDF } from './pdf';
import { pageTitrePourImpression } from './titre-impression';
import { definitionApercuTitre, nomFichierTitre, type TitreOfficiel } from './titre-officiel';
import { definitionTitre } from './titre-pdf';

interface MessagesParDefaut {
  readonly imprime: string;
  readonly enregistre: string;
  readonly ouvert: string;
}

const MESSAGES_EVALUATION: MessagesParDefaut = {
  imprime: 'Impression prête.',
  enregistre: 'Document PDF enregistré.',
  ouvert: 'Document PDF ouvert.',
};

const MESSAGES_TITRE: MessagesParDefaut = {
  imprime: 'Impression du titre officiel prête.',
  enregistre: 'Titre PDF enregistré.',
  ouvert: 'Titre PDF ouvert.',
};

const ouDefaut = (resultat: ResultatAction, defaut: string): ResultatAction =>
  resultat.message === '' ? { ...resultat, message: defaut } : resultat;

function avecMessages(demande: DemandeDocument, messages: MessagesParDefaut): DemandeDocument {
  return {
    ...demande,
    imprimer: async () => ouDefaut(await demande.imprimer(), messages.imprime),
    enregistrer: async (ouvrirApres) =>
      ouDefaut(await demande.enregistrer(ouvrirApres), ouvrirApres ? messages.ouvert : messages.enregistre),
  };
}

export function demandeEvaluation(
  nature: NatureEvaluation,
  module: DefinitionModule,
  orientation: Orientation,
  contexte: ContexteEvaluation,
  surOrientation: (orientation: Orientation) => void,
): DemandeDocument {
  const definition = documentEvaluation(nature, module, orientation, contexte);
  return {
    ...avecMessages(demandeDocument(definition, 'fiche', nomFichierEvaluation(nature, module)), MESSAGES_EVALUATION),
    changerOrientation: (nouvelle) => {
      surOrientation(nouvelle);
      return demandeEvaluation(nature, module, nouvelle, contexte, surOrientation);
    },
  };
}

export function demandeTitre(titre: TitreOfficiel): DemandeDocument {
  const nomFichierPdf = nomFichierTitre(titre);
  const produire = () => pdfEnBase64(definitionTitre(titre));
  const demande: DemandeDocument = {
    definition: definitionApercuTitre(titre),
    typeDocument: 'fiche',
    nomFichierPdf,
    titreOfficiel: titre,
    imprimer: () => imprimerPage(pageTitrePourImpression(titre), titre.orientation),
    enregistrer: async (ouvrirApres) => {
      try {
        return await exporterDescriptionPdf(definitionTitre(titre), nomFichierPdf, ouvrirApres);
      } catch (erreur) {
        return echecPdf(erreur);
      }
    },
    partager: async () => {
      try {
        return await partagerFichier(nomFichierPdf, TYPE_MIME_PDF, await produire());
      } catch (erreur) {
        return echecPdf(erreur);
      }
    },
    changerOrientation: (orientation) => demandeTitre({ ...titre, orientation }),
  };
  return avecMessages(demande, MESSAGES_TITRE);
}

/** A module's certificate from the learner's stored row; today and the bare reference fill what it lacks. */
export function titreCertificat(
  module: DefinitionModule,
  apprenant: string,
  ligne: LigneFormation | undefined,
  maintenant: Date,
): TitreOfficiel {
  const aujourdhui = dateDuJour(maintenant);
  return {
    nature: 'certificat',
    apprenant,
    module: module.nom,
    note: ligne?.note ?? 0,
    reference: ligne?.reference ?? referenceCertificatProvisoire(module.id),
    dateReussite: ligne?.date_reussite ?? aujourdhui,
    dateDelivrance: ligne?.date_delivrance ?? aujourdhui,
    orientation: 'portrait',
  };
}

/** The diploma is drawn anew at every opening: today's dates and a fresh reference. */
export function titreDiplome(apprenant: string, maintenant: Date): TitreOfficiel {
  const aujourdhui = dateDuJour(maintenant);
  return {
    nature: 'diplome',
    apprenant,
    reference: referenceDiplome(maintenant.getTime()),
    dateReussite: aujourdhui,
    dateDelivrance: aujourdhui,
    orientation: 'portrait',
  };
}
