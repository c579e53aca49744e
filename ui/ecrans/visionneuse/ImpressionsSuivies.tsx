import './impressions-suivies.css';
import { useEffect, useState } from 'preact/hooks';
import {
  ecouterImpressions,
  impressionsAccueillies,
  impressionsSuivies,
  type ImpressionSuivie,
} from '../../documents/impressions-suivies';
import { texteProgressionPdf } from '../../documents/pdf-en-fond';
import { BarreTravail } from '../../kit/BarreTravail';

// The long prints under way away from the viewer, each with its title, "Page N sur M" and
// "Annuler": shown by the shell at the bottom of the window, and by the viewer while it covers it.

const lire = () => ({ impressions: impressionsSuivies(), accueillies: impressionsAccueillies() });

export function useImpressionsSuivies(): ReturnType<typeof lire> {
  const [etat, setEtat] = useState(lire);
  useEffect(() => {
    const suivre = () => {
      setEtat(lire());
    };
    // A change between the first render and this effect would be missed otherwise.
    suivre();
    return ecouterImpressions(suivre);
  }, []);
  return etat;
}

export function ImpressionsSuivies({ impressions }: { impressions: readonly ImpressionSuivie[] }) {
  return (
    <>
      {impressions.map((impression, rang) => (
        <div key={rang} class="korvel-impression-suivie" role="group" aria-label={`Impression : ${impression.titre}`}>
          <strong class="korvel-impression-suivie-titre" aria-hidden="true">
            Impression : {impression.titre}
          </strong>
          <BarreTravail
            texte={texteProgressionPdf(impression.progression)}
            avancement={impression.progression}
            onAnnuler={impression.annuler}
          />
        </div>
      ))}
    </>
  );
}
