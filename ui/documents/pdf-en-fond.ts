// A document's PDF written in a worker, with its progress told page by page and a way to stop it:
// a stopped PDF is dropped whole, nothing of it is saved. Where the page cannot start a worker (or
// cannot hand it the document) the PDF is written in the window as before.
import type { DefinitionDocument } from './definition';
import { definitionPdf } from './definition-pdf';
import { chargerMoteurPdf } from './moteur-pdf';

export type MessagePdfEnFond =
  | { type: 'progression'; page: number; pages: number }
  | { type: 'fini'; base64: string }
  | { type: 'erreur'; message: string };

export interface ProgressionPdf {
  readonly page: number;
  readonly pages: number;
}

export interface SuiviPdf {
  /** The PDF has started: its layout comes first, its page count after. */
  readonly surDebut?: () => void;
  readonly surProgression?: (progression: ProgressionPdf) => void;
  readonly signal?: AbortSignal;
}

export const MESSAGE_PDF_ANNULE = 'Export PDF annulé : aucun fichier enregistré.';

export class PdfAnnule extends Error {
  constructor() {
    super(MESSAGE_PDF_ANNULE);
    this.name = 'PdfAnnule';
  }
}

export const textePagePdf = ({ page, pages }: ProgressionPdf): string => `Page ${page} sur ${pages}`;
const TEXTE_MISE_EN_PAGE = 'Mise en page du PDF…';
/** The layout first, its page count unknown yet, then "Page N sur M". */
export const texteProgressionPdf = (progression: ProgressionPdf | undefined): string =>
  progression ? textePagePdf(progression) : TEXTE_MISE_EN_PAGE;

// The worker that finished the last PDF stays for the next one, its writer and fonts loaded; a
// stopped or failed one is ended. Two PDFs at once each get their own.
let libre: Worker | undefined;

function prendreTravailleur(): Worker | undefined {
  const pris = libre;
  libre = undefined;
  if (pris) return pris;
  try {
    return new Worker(new URL('./travail-pdf.ts', import.meta.url), { type: 'module' });
  } catch {
    return undefined;
  }
}

async function dansLaFenetre(document: DefinitionDocument): Promise<string> {
  return (await chargerMoteurPdf()).base64(definitionPdf(document));
}

export function pdfEnFond(document: DefinitionDocument, suivi: SuiviPdf = {}): Promise<string> {
  const { signal, surProgression } = suivi;
  if (signal?.aborted) return Promise.reject(new PdfAnnule());
  suivi.surDebut?.();
  const travailleur = typeof Worker === 'undefined' ? undefined : prendreTravailleur();
  if (!travailleur) return dansLaFenetre(document);
  return new Promise<string>((resoudre, rejeter) => {
    const finir = (garder = false) => {
      signal?.removeEventListener('abort', annuler);
      travailleur.onmessage = null;
      travailleur.onerror = null;
      if (garder && !libre) libre = travailleur;
      else travailleur.terminate();
    };
    const annuler = () => {
      finir();
      rejeter(new PdfAnnule());
    };
    signal?.addEventListener('abort', annuler);
    travailleur.onmessage = ({ data }: MessageEvent<MessagePdfEnFond>) => {
      if (data.type === 'progression') {
        surProgression?.({ page: data.page, pages: data.pages });
        return;
      }
      finir(true);
      if (data.type === 'fini') resoudre(data.base64);
      else rejeter(new Error(data.message));
    };
    travailleur.onerror = (evenement) => {
      evenement.preventDefault();
      finir();
      // A worker that could not even load (an old web view): the window writes it instead.
      dansLaFenetre(document).then(resoudre, rejeter);
    };
    try {
      travailleur.postMessage(document);
    } catch {
      finir();
      dansLaFenetre(document).then(resoudre, rejeter);
    }
  });
}
