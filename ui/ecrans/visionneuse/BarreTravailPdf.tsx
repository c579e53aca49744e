import { texteProgressionPdf, type ProgressionPdf } from '../../documents/pdf-en-fond';

// The progress of a PDF written in the background: the layout first (its page count unknown yet),
// then "Page N sur M" as pages are written; "Annuler" drops it unsaved.

export interface TravailPdf {
  readonly progression?: ProgressionPdf;
  readonly onAnnuler: () => void;
}

export function BarreTravailPdf({ travail }: { travail: TravailPdf }) {
  const { progression } = travail;
  const texte = texteProgressionPdf(progression);
  return (
    <div class="korvel-visionneuse-travail">
      <progress aria-label={texte} {...(progression ? { value: progression.page, max: progression.pages } : {})} />
      <span aria-live="polite">{texte}</span>
      <button type="button" class="korvel-bouton" onClick={travail.onAnnuler}>
        Annuler
      </button>
    </div>
  );
}
