// Printing a document: its printable page, never the application's own screen. In the program's
// window the host prints that page on A4 in the document's orientation (the web view's own print
// dialog loses a landscape page's content); in a browser the page goes to an invisible frame whose
// print dialog is opened.
import { appelHote, type AppelHote } from '../core/hote/commandes';
import { texteErreur } from '../core/commun/erreurs';
import type { DefinitionDocument, Orientation } from './definition';
import { pagePourImpression } from './page-impression';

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
    const issue = await appeler('imprimer_page', {
      html,
      orientation: ORIENTATION_HOTE[orientation],
    });
    return { ok: true, message: issue === 'annule' ? MESSAGE_IMPRESSION_ANNULEE : MESSAGE_IMPRESSION_ENVOYEE };
  } catch (erreur) {
    return { ok: false, message: texteErreur(erreur) };
  }
}

export function imprimerDocument(document: DefinitionDocument): Promise<ResultatAction> {
  const orientation = document.orientation ?? 'portrait';
  return imprimerPage(pagePourImpression({ ...document, orientation }), orientation);
}
