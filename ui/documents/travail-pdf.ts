// Runs in a worker: lays out and writes one document's PDF away from the window, so that a list of
// thousands of rows (hundreds of pages, many seconds) leaves the interface answering. It tells the
// page written so far; the page count is known once the layout has placed every footer.
import { definitionPdf } from './definition-pdf';
import { chargerPdfMake } from './moteur-pdf';
import type { MessagePdfEnFond } from './pdf-en-fond';
import type { DefinitionDocument } from './definition';

interface Portee {
  onmessage: ((evenement: MessageEvent<DefinitionDocument>) => void) | null;
  postMessage: (message: MessagePdfEnFond) => void;
}
const portee = self as unknown as Portee;

// Loaded on the first PDF, kept for the next ones this worker writes.
let chargement: ReturnType<typeof chargerPdfMake> | undefined;

async function ecrire(document: DefinitionDocument): Promise<void> {
  try {
    chargement ??= chargerPdfMake();
    const pdfMake = await chargement;
    const description = definitionPdf(document);
    let pages = 0;
    const pied = description.footer;
    if (typeof pied === 'function') {
      description.footer = (courante, total, taille) => {
        pages = total;
        return pied(courante, total, taille);
      };
    }
    let derniere = 0;
    pdfMake.setProgressCallback((fraction: number) => {
      const page = Math.max(1, Math.ceil(fraction * pages));
      if (pages === 0 || page === derniere) return;
      derniere = page;
      portee.postMessage({ type: 'progression', page, pages });
    });
    portee.postMessage({ type: 'fini', base64: await pdfMake.createPdf(description).getBase64() });
  } catch (erreur) {
    portee.postMessage({ type: 'erreur', message: erreur instanceof Error ? erreur.message : String(erreur) });
  }
}

portee.onmessage = ({ data }) => {
  void ecrire(data);
};
