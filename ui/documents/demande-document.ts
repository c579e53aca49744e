// What a screen hands over to open a document in the viewer: the definition and the actions the
// viewer's buttons run. A module screen builds one with `demandeDocumentModule`; other screens
// (journal, guide, reports) build theirs from a definition and a file name.
import type { DocumentAOuvrir } from '../core/commun/document-a4';
import type { ContexteDocument } from './composer-module';
import type { DefinitionDocument, Orientation, TypeDocument } from './definition';
import { imprimerDocument, type ResultatAction } from './impression';
import { memoriserOrientation } from './orientations';
import { avecExtensionPdf, exporterPdf } from './pdf';
import type { SuiviPdf } from './pdf-en-fond';
import {
  definitionDocumentModule,
  exporterDocumentModule,
  imprimerDocumentModule,
  nomFichierDocumentModule,
  type DemandeDocumentModule,
} from './actions-module';
import type { TitreOfficiel } from './titre-officiel';
import { MESSAGE_RECAPITULATIF_ENVOYE, partagerWhatsApp, texteRecapitulatif } from './partage';

export interface DemandeDocument {
  readonly definition: DefinitionDocument;
  readonly typeDocument: TypeDocument;
  /** Name of the shared PDF. */
  readonly nomFichierPdf: string;
  /** A long list printed from its PDF tells its pages through `suivi` and stops, unprinted, on its signal. */
  readonly imprimer: (suivi?: SuiviPdf) => Promise<ResultatAction>;
  /** A long PDF tells its pages through `suivi` and stops, unsaved, when its signal is raised. */
  readonly enregistrer: (ouvrirApres: boolean, suivi?: SuiviPdf) => Promise<ResultatAction>;
  /** The same document in another orientation, when the document can be redrawn. */
  readonly changerOrientation?: (orientation: Orientation) => DemandeDocument;
  /** A sharing of the caller's own instead of the PDF file (a record's WhatsApp summary). */
  readonly partager?: () => Promise<ResultatAction>;
  /** A certificate or the diploma, drawn in the certificate layout on one page. */
  readonly titreOfficiel?: TitreOfficiel;
}

export const echecPdf = (erreur: unknown): ResultatAction => ({
  ok: false,
  message: `Erreur export PDF : ${erreur instanceof Error ? erreur.message : String(erreur)}`,
});

/** A document that keeps its orientation and is saved under a fixed name. */
export function demandeDocument(
  definition: DefinitionDocument,
  typeDocument: TypeDocument,
  nomFichier: string,
): DemandeDocument {
  const nomFichierPdf = avecExtensionPdf(nomFichier);
  return {
    definition,
    typeDocument,
    nomFichierPdf,
    imprimer: (suivi) => imprimerDocument(definition, suivi),
    enregistrer: async (ouvrirApres, suivi) => {
      try {
        return await exporterPdf(definition, nomFichierPdf, ouvrirApres, suivi);
      } catch (erreur) {
        return echecPdf(erreur);
      }
    },
  };
}

/** A module's record, list or blank sheet; a new orientation is remembered for its kind. */
export function demandeDocumentModule(demande: DemandeDocumentModule): DemandeDocument {
  const [seule] = demande.cibles;
  const ficheSeule = demande.typeDocument === 'fiche' && demande.cibles.length === 1 && seule !== undefined;
  const contexte: ContexteDocument = demande.contexte;
  return {
    definition: definitionDocumentModule(demande),
    typeDocument: demande.typeDocument,
    nomFichierPdf: nomFichierDocumentModule(demande.module.id, demande.orientation, demande.typeDocument),
    imprimer: (suivi) => imprimerDocumentModule(demande, suivi),
    enregistrer: (ouvrirApres, suivi) => exporterDocumentModule(demande, ouvrirApres, Date.now(), suivi),
    changerOrientation: (orientation) => {
      memoriserOrientation(demande.typeDocument, orientation);
      return demandeDocumentModule({ ...demande, orientation });
    },
    ...(ficheSeule
      ? {
          partager: async () => {
            await partagerWhatsApp(
              texteRecapitulatif(demande.module, seule, contexte.structure.nomOrganisme, contexte.structure.devise),
            );
            return { ok: true, message: MESSAGE_RECAPITULATIF_ENVOYE };
          },
        }
      : {}),
  };
}

/** A document described by a screen below this layer (journal, guide), redrawn in either orientation. */
export function demandeDocumentEcran(aOuvrir: DocumentAOuvrir): DemandeDocument {
  const { document } = aOuvrir;
  const typeDocument: TypeDocument = (document.entetes?.length ?? 0) > 0 ? 'liste' : 'fiche';
  return {
    ...demandeDocument(document, typeDocument, aOuvrir.nomFichierPdf(document.orientation)),
    changerOrientation: (orientation) => demandeDocumentEcran({ ...aOuvrir, document: { ...document, orientation } }),
  };
}
