// The module screen's document actions: save as PDF (and open it), print, with their file names
// and the messages shown in the viewer's status line or the list's message line.
import type { DefinitionModule, ValeursChamps } from '../core/modules/types';
import { composerDocumentModule, type ContexteDocument } from './composer-module';
import type { Orientation, TypeDocument } from './definition';
import { imprimerDocument, type ResultatAction } from './impression';
import { enchainerPhrases } from '../core/formatage/texte';
import { libelleOrientation } from './pages';
import { exporterPdf } from './pdf';
import type { SuiviPdf } from './pdf-en-fond';

export interface DemandeDocumentModule {
  readonly module: DefinitionModule;
  readonly cibles: readonly ValeursChamps[];
  readonly titre: string;
  readonly orientation: Orientation;
  readonly typeDocument: TypeDocument;
  readonly contexte: ContexteDocument;
}

const raison = (erreur: unknown): string => (erreur instanceof Error ? erreur.message : String(erreur));

const baseNomFichier = (moduleId: string, typeDocument: TypeDocument) =>
  typeDocument === 'vierge' ? `fiche-vierge-${moduleId}` : moduleId;

/** "{base}-{orientation}-{ms}.pdf" for a saved document, "{base}-{orientation}.pdf" for a shared one. */
export function nomFichierDocumentModule(
  moduleId: string,
  orientation: Orientation,
  typeDocument: TypeDocument,
  instantMs?: number,
): string {
  const suffixe = instantMs === undefined ? '' : `-${instantMs}`;
  return `${baseNomFichier(moduleId, typeDocument)}-${orientation}${suffixe}.pdf`;
}

export const definitionDocumentModule = (demande: DemandeDocumentModule) =>
  composerDocumentModule(
    demande.module,
    demande.cibles,
    demande.titre,
    demande.orientation,
    demande.typeDocument,
    demande.contexte,
  );

export async function exporterDocumentModule(
  demande: DemandeDocumentModule,
  ouvrirApres: boolean,
  maintenantMs: number = Date.now(),
  suivi: SuiviPdf = {},
): Promise<ResultatAction> {
  const format = `Format : ${libelleOrientation(demande.orientation)}`;
  try {
    const nom = nomFichierDocumentModule(demande.module.id, demande.orientation, demande.typeDocument, maintenantMs);
    const resultat = await exporterPdf(definitionDocumentModule(demande), nom, ouvrirApres, suivi);
    if (resultat.message !== '') return { ok: resultat.ok, message: enchainerPhrases([resultat.message, format]) };
    return resultat.ok
      ? { ok: true, message: enchainerPhrases(['Export PDF terminé', format]) }
      : { ok: false, message: "Échec de l'export PDF." };
  } catch (erreur) {
    return { ok: false, message: `Erreur export PDF : ${raison(erreur)}` };
  }
}

export async function imprimerDocumentModule(
  demande: DemandeDocumentModule,
  suivi: SuiviPdf = {},
): Promise<ResultatAction> {
  const format = `Format : ${libelleOrientation(demande.orientation)}`;
  try {
    const resultat = await imprimerDocument(definitionDocumentModule(demande), suivi);
    if (resultat.message !== '') return { ok: resultat.ok, message: enchainerPhrases([resultat.message, format]) };
    return resultat.ok
      ? { ok: true, message: enchainerPhrases(['Impression prête', format]) }
      : { ok: false, message: 'Impression impossible.' };
  } catch (erreur) {
    return { ok: false, message: `Erreur impression : ${raison(erreur)}` };
  }
}
