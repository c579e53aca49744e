// A document definition produced as a PDF in memory, then saved through the host.
import type { TDocumentDefinitions } from 'pdfmake/interfaces';
import { enregistrerFichier } from '../core/hote/enregistrer-fichier';
import type { DefinitionDocument } from './definition';
import { definitionPdf } from './definition-pdf';
import { chargerMoteurPdf } from './moteur-pdf';
import { MESSAGE_PDF_ANNULE, PdfAnnule, pdfEnFond, type SuiviPdf } from './pdf-en-fond';

export const TYPE_MIME_PDF = 'application/pdf';

export async function pdfEnBase64(description: TDocumentDefinitions): Promise<string> {
  const moteur = await chargerMoteurPdf();
  return moteur.base64(description);
}

export async function produirePdf(document: DefinitionDocument): Promise<{ ok: true; base64: string }> {
  return { ok: true, base64: await pdfEnBase64(definitionPdf(document)) };
}

export const avecExtensionPdf = (nom: string): string => (nom.toLowerCase().endsWith('.pdf') ? nom : `${nom}.pdf`);

export interface ResultatExportPdf {
  readonly ok: boolean;
  readonly chemin?: string;
  readonly message: string;
  readonly definition: TDocumentDefinitions;
}

/**
 * Fails only when the PDF cannot be produced; a refused save is an answer with `ok` false, and so
 * is a PDF stopped through the signal: the file is saved only once it is whole.
 */
export async function exporterPdf(
  document: DefinitionDocument,
  nomFichier: string,
  ouvrirApres = true,
  suivi: SuiviPdf = {},
): Promise<ResultatExportPdf> {
  const definition = definitionPdf(document);
  let contenuBase64: string;
  try {
    contenuBase64 = await pdfEnFond(document, suivi);
  } catch (erreur) {
    if (erreur instanceof PdfAnnule) return { ok: false, message: MESSAGE_PDF_ANNULE, definition };
    throw erreur;
  }
  return enregistrerPdf(definition, contenuBase64, nomFichier, ouvrirApres);
}

/** The same for a page description drawn by its own layout (certificates). */
export async function exporterDescriptionPdf(
  definition: TDocumentDefinitions,
  nomFichier: string,
  ouvrirApres: boolean,
): Promise<ResultatExportPdf> {
  return enregistrerPdf(definition, await pdfEnBase64(definition), nomFichier, ouvrirApres);
}

async function enregistrerPdf(
  definition: TDocumentDefinitions,
  contenuBase64: string,
  nomFichier: string,
  ouvrirApres: boolean,
): Promise<ResultatExportPdf> {
  const resultat = await enregistrerFichier({
    nomFichier: avecExtensionPdf(nomFichier),
    typeMime: TYPE_MIME_PDF,
    contenuBase64,
    ouvrirApres,
  });
  return resultat.ok
    ? { ok: true, chemin: resultat.chemin, message: resultat.message, definition }
    : { ok: false, message: resultat.message, definition };
}
