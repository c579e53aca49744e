// The prints started away from the viewer (a list's selection bar, a record's actions, the journal,
// the team screen). A long list prints from its PDF, written for many seconds: while it is, the
// shell shows its progress and an "Annuler" that stops it before anything reaches the printer,
// whichever screen the user has moved to meanwhile. A short print never shows there. The viewer
// keeps its own bar for the prints it starts and, as it covers the window, shows these too while
// it is open.
import type { DefinitionDocument } from './definition';
import { imprimerDocument, type ResultatAction } from './impression';
import type { ProgressionPdf, SuiviPdf } from './pdf-en-fond';

export interface ImpressionSuivie {
  readonly titre: string;
  /** Absent while the PDF is laid out, its page count unknown yet. */
  readonly progression?: ProgressionPdf;
  readonly annuler: () => void;
}

type Ecouteur = (impressions: readonly ImpressionSuivie[]) => void;

let impressions: readonly ImpressionSuivie[] = [];
let accueils = 0;
const ecouteurs = new Set<Ecouteur>();

function publier(suivantes: readonly ImpressionSuivie[]): void {
  impressions = suivantes;
  for (const ecouteur of ecouteurs) ecouteur(impressions);
}

export const impressionsSuivies = (): readonly ImpressionSuivie[] => impressions;

/** True while a screen that covers the whole window shows the prints itself, in place of the shell. */
export const impressionsAccueillies = (): boolean => accueils > 0;

/** Called by such a screen as it opens; returns what it calls as it closes. */
export function accueillirImpressions(): () => void {
  accueils += 1;
  publier(impressions);
  let rendues = false;
  return () => {
    if (rendues) return;
    rendues = true;
    accueils -= 1;
    publier(impressions);
  };
}

export function ecouterImpressions(ecouteur: Ecouteur): () => void {
  ecouteurs.add(ecouteur);
  return () => {
    ecouteurs.delete(ecouteur);
  };
}

/** Runs `imprimer` with the progress and the stop of its PDF shown by the shell until it ends. */
export async function imprimerSuivi(
  titre: string,
  imprimer: (suivi: SuiviPdf) => Promise<ResultatAction>,
): Promise<ResultatAction> {
  const arret = new AbortController();
  const annuler = () => {
    arret.abort();
  };
  let montree: ImpressionSuivie | undefined;
  const montrer = (progression?: ProgressionPdf) => {
    const suivante: ImpressionSuivie = { titre, annuler, ...(progression ? { progression } : {}) };
    publier(montree ? impressions.map((i) => (i === montree ? suivante : i)) : [...impressions, suivante]);
    montree = suivante;
  };
  try {
    return await imprimer({
      signal: arret.signal,
      surDebut: () => {
        montrer();
      },
      surProgression: montrer,
    });
  } finally {
    if (montree) publier(impressions.filter((i) => i !== montree));
  }
}

/** A screen's document printed directly, its progress shown by the shell when it is long. */
export const imprimerDocumentSuivi = (document: DefinitionDocument): Promise<ResultatAction> =>
  imprimerSuivi(document.titre, (suivi) => imprimerDocument(document, suivi));
