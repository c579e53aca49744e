// The PDF writer and its Roboto fonts weigh over two megabytes: they are fetched on the first
// PDF only, as two separate files loaded side by side, and kept for the rest of the session.
import type { TDocumentDefinitions } from 'pdfmake/interfaces';
import { POLICE_DOCUMENTS } from './definition-pdf';

export interface MoteurPdf {
  base64(description: TDocumentDefinitions): Promise<string>;
}

const FACES_ROBOTO = {
  normal: 'Roboto-Regular.ttf',
  bold: 'Roboto-Medium.ttf',
  italics: 'Roboto-Italic.ttf',
  bolditalics: 'Roboto-MediumItalic.ttf',
};

type PdfMake = typeof import('pdfmake/build/pdfmake.min.js');

let chargement: Promise<MoteurPdf> | undefined;

/** The writer with its fonts and its policies, in the window or in a worker. */
export async function chargerPdfMake(): Promise<PdfMake> {
  const [{ default: pdfMake }, { default: polices }] = await Promise.all([
    import('pdfmake/build/pdfmake.min.js'),
    import('pdfmake/build/vfs_fonts.js'),
  ]);
  pdfMake.addVirtualFileSystem(polices);
  pdfMake.setFonts({ [POLICE_DOCUMENTS]: FACES_ROBOTO });
  // Images come only as embedded data: the writer may never reach out for an address. (The
  // browser build has no local files to guard.)
  pdfMake.setUrlAccessPolicy(() => false);
  return pdfMake;
}

async function charger(): Promise<MoteurPdf> {
  const pdfMake = await chargerPdfMake();
  return { base64: (description) => pdfMake.createPdf(description).getBase64() };
}

export function chargerMoteurPdf(): Promise<MoteurPdf> {
  chargement ??= charger().catch((erreur: unknown) => {
    // A failed load (a file missing, an interrupted fetch) is tried again on the next PDF.
    chargement = undefined;
    throw erreur;
  });
  return chargement;
}
