// Printing a document: its printable page, never the application's own screen. In the program's
// window the host prints that page on A4 in the document's orientation (the web view's own print
// dialog loses a landscape page's content); in a browser the page goes to an invisible frame whose
// print dialog is opened. A long list is printed in the window from its PDF instead: the system's
// print engine lays a printable page out without a word of its progress and cannot be stopped,
// while the PDF is written away from the window with its pages counted and can be stopped, and
// the printed sheets are then exactly the PDF's pages.
import { appelHote, type AppelHote } from '../core/hote/commandes';
import { texteErreur } from '../core/commun/erreurs';
import type { DefinitionDocument, Orientation } from './definition';
import { pagePourImpression } from './page-impression';
import { PdfAnnule, pdfEnFond, type SuiviPdf } from './pdf-en-fond';

// The printing command's own word for each orientation.
const ORIENTATION_HOTE: Readonly<Record<Orientation, 'portrait' | 'paysage'>> = {
  portrait: 'portrait',
  landscape: 'paysage',
};

export interface ResultatAction {
  readonly ok: boolean;
  readonly message: string;
}

// Long enough for the frame to lay out its page (fonts, images) before the dialog snapshots it.
export const DELAI_AVANT_IMPRESSION_MS = 180;
// The dialog has taken its copy of the page by then.
export const DELAI_RETRAIT_CADRE_MS = 3000;
export const MESSAGE_IMPRESSION_ENVOYEE = "Aperçu d'impression A4 envoyé vers l'imprimante.";
export const MESSAGE_FENETRE_IMPRESSION = "Fenêtre d'impression ouverte.";
export const MESSAGE_IMPRESSION_ANNULEE = 'Impression annulée.';
export const MESSAGE_IMPRESSION_PDF_ANNULEE = "Impression annulée : rien n'a été envoyé à l'imprimante.";
// Past this many rows (about a dozen landscape sheets) a print lasts long enough to want its
// progress and a way to stop it; below it the page prints at once, as it always did.
export const LIGNES_IMPRESSION_PAR_PDF = 150;
export const CLASSE_CADRE_IMPRESSION = 'korvel-cadre-impression';

function imprimerFenetrePrincipale(): ResultatAction {
  window.print();
  return { ok: true, message: MESSAGE_FENETRE_IMPRESSION };
}

export function imprimerViaCadre(html: string): ResultatAction {
  try {
    const cadre = document.createElement('iframe');
    cadre.className = CLASSE_CADRE_IMPRESSION;
    cadre.setAttribute('aria-hidden', 'true');
    cadre.tabIndex = -1;
    Object.assign(cadre.style, {
      position: 'fixed',
      right: '0',
      bottom: '0',
      width: '0',
      height: '0',
      border: '0',
      visibility: 'hidden',
    });
    document.body.appendChild(cadre);
    const page = cadre.contentDocument;
    const fenetre = cadre.contentWindow;
    if (!page || !fenetre) {
      cadre.remove();
      return imprimerFenetrePrincipale();
    }
    page.open();
    // Written synchronously so that the frame holds the whole page before the print timer runs.
    // eslint-disable-next-line @typescript-eslint/no-deprecated
    page.write(html);
    page.close();
    setTimeout(() => {
      try {
        fenetre.focus();
        fenetre.print();
      } catch {
        window.print();
      }
      setTimeout(() => {
        cadre.remove();
      }, DELAI_RETRAIT_CADRE_MS);
    }, DELAI_AVANT_IMPRESSION_MS);
    return { ok: true, message: MESSAGE_IMPRESSION_ENVOYEE };
  } catch {
    return imprimerFenetrePrincipale();
  }
}

/** The one place that chooses between the host's printing and the browser's frame. */
export async function imprimerPage(
  html: string,
  orientation: Orientation,
  appeler: AppelHote | undefined = appelHote(),
): Promise<ResultatAction> {
  if (!appeler) return imprimerViaCadre(html);
  try {
    return issueImpression(await appeler('imprimer_page', { html, orientation: ORIENTATION_HOTE[orientation] }));
  } catch (erreur) {
    return { ok: false, message: texteErreur(erreur) };
  }
}

const issueImpression = (issue: unknown): ResultatAction => ({
  ok: true,
  message: issue === 'annule' ? MESSAGE_IMPRESSION_ANNULEE : MESSAGE_IMPRESSION_ENVOYEE,
});

const imprimeParPdf = (document: DefinitionDocument): boolean =>
  (document.lignes?.length ?? 0) > LIGNES_IMPRESSION_PAR_PDF;

// Nothing reaches the printer before the PDF is whole, nor once "Annuler" was pressed.
async function imprimerPdf(
  document: DefinitionDocument,
  orientation: Orientation,
  suivi: SuiviPdf,
  appeler: AppelHote,
): Promise<ResultatAction> {
  const annulee = { ok: true, message: MESSAGE_IMPRESSION_PDF_ANNULEE };
  try {
    const contenuBase64 = await pdfEnFond(document, suivi);
    if (suivi.signal?.aborted) return annulee;
    return issueImpression(
      await appeler('imprimer_pdf', {
        contenuBase64,
        orientation: ORIENTATION_HOTE[orientation],
        titre: document.titre,
      }),
    );
  } catch (erreur) {
    if (erreur instanceof PdfAnnule) return annulee;
    return { ok: false, message: texteErreur(erreur) };
  }
}

/** A long list in the window tells its PDF's pages through `suivi` and stops when its signal is raised. */
export function imprimerDocument(
  document: DefinitionDocument,
  suivi: SuiviPdf = {},
  appeler: AppelHote | undefined = appelHote(),
): Promise<ResultatAction> {
  const orientation = document.orientation ?? 'portrait';
  const complet = { ...document, orientation };
  if (appeler && imprimeParPdf(complet)) return imprimerPdf(complet, orientation, suivi, appeler);
  return imprimerPage(pagePourImpression(complet), orientation, appeler);
}
