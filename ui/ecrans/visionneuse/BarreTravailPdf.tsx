import { texteProgressionPdf, type ProgressionPdf } from '../../documents/pdf-en-fond';
import { BarreTravail } from '../../kit/BarreTravail';

// The progress of a PDF written in the background: the layout first (its page count unknown yet),
// then "Page N sur M" as pages are written; "Annuler" drops it unsaved.

export interface TravailPdf {
  readonly progression?: ProgressionPdf;
  readonly onAnnuler: () => void;
}

export function BarreTravailPdf({ travail }: { travail: TravailPdf }) {
  return (
    <BarreTravail
      classe="korvel-visionneuse-travail"
      texte={texteProgressionPdf(travail.progression)}
      avancement={travail.progression}
      onAnnuler={travail.onAnnuler}
    />
  );
}
