// The module screen's document actions: the viewer on a record, a list or the blank sheet, direct
// printing, and the WhatsApp summary of a record, each in the orientation stored for its kind.
import { structureParDefaut } from '../../../core/parametres/structure';
import type { ValeursChamps } from '../../../core/modules/types';
import { imprimerDocumentModule, type DemandeDocumentModule } from '../../../documents/actions-module';
import { demandeDocumentModule } from '../../../documents/demande-document';
import type { TypeDocument } from '../../../documents/definition';
import { orientationMemorisee } from '../../../documents/orientations';
import { imprimerSuivi } from '../../../documents/impressions-suivies';
import { MESSAGE_RECAPITULATIF_ENVOYE, partagerWhatsApp, texteRecapitulatif } from '../../../documents/partage';
import type { ControleurEcran } from '../controleur-ecran';

export interface ActionsDocuments {
  /** Absent when the shell shows no viewer: the buttons that need it are then not offered. */
  readonly apercu: ((cibles: readonly ValeursChamps[], titre: string, type: TypeDocument) => void) | undefined;
  readonly imprimer: (cibles: readonly ValeursChamps[], titre: string, type: TypeDocument) => Promise<void>;
  readonly whatsapp: (enregistrement: ValeursChamps) => Promise<void>;
}

export const titreEtat = (nom: string) => `État — ${nom}`;
export const titreSelection = (nom: string, nombre: number) => `${nom} — Sélection (${nombre})`;

export function actionsDocuments(controleur: ControleurEcran): ActionsDocuments {
  const { config, devise, structure, ouvrirDocument } = controleur.entrees();
  const entete = { ...(structure ?? structureParDefaut), devise };
  const demande = (
    cibles: readonly ValeursChamps[],
    titre: string,
    typeDocument: TypeDocument,
  ): DemandeDocumentModule => ({
    module: config,
    cibles,
    titre,
    orientation: orientationMemorisee(typeDocument),
    typeDocument,
    contexte: { structure: entete, preferences: controleur.etat().preferencesAlignement },
  });
  return {
    apercu: ouvrirDocument
      ? (cibles, titre, type) => {
          controleur.ouvrirActions(undefined);
          ouvrirDocument(demandeDocumentModule(demande(cibles, titre, type)));
        }
      : undefined,
    // Without the viewer, a long list's progress and its "Annuler" are the shell's; its outcome
    // goes to the list's line.
    imprimer: async (cibles, titre, type) => {
      const resultat = await imprimerSuivi(titre, (suivi) =>
        imprimerDocumentModule(demande(cibles, titre, type), suivi),
      );
      controleur.montrerMessage(resultat.message);
    },
    whatsapp: async (enregistrement) => {
      await partagerWhatsApp(texteRecapitulatif(config, enregistrement, entete.nomOrganisme, devise));
      controleur.montrerMessage(MESSAGE_RECAPITULATIF_ENVOYE);
    },
  };
}
