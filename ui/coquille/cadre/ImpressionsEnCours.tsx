// The long prints under way outside the viewer, pinned at the bottom of the window whatever screen
// is shown: each one's title, "Page N sur M" with its bar, and "Annuler". The viewer, which covers
// the window, shows them itself while it is open.
import { useEffect, useRef } from 'preact/hooks';
import { ImpressionsSuivies, useImpressionsSuivies } from '../../ecrans/visionneuse/ImpressionsSuivies';

const perdu = (actif: Element | null) =>
  !actif || actif === document.body || (actif instanceof HTMLButtonElement && actif.disabled);

export function ImpressionsEnCours() {
  const { impressions, accueillies } = useImpressionsSuivies();
  const zone = useRef<HTMLDivElement>(null);
  // The button that started the print is disabled while it runs, which leaves keyboard users
  // nowhere: the focus goes to "Annuler", then back to that button once the print has ended.
  const declencheur = useRef<Element | null>(null);
  const presentes = impressions.length > 0 && !accueillies;
  useEffect(() => {
    if (presentes) {
      const actif = document.activeElement;
      if (!perdu(actif)) return;
      declencheur.current = actif;
      zone.current?.querySelector('button')?.focus();
      return;
    }
    const retour = declencheur.current;
    declencheur.current = null;
    // Once the button is enabled again, its action's last answer given.
    setTimeout(() => {
      if (retour instanceof HTMLElement && retour.isConnected && perdu(document.activeElement)) retour.focus();
    });
  }, [presentes]);
  if (!presentes) return null;
  return (
    <div ref={zone} class="korvel-impressions-en-cours" role="region" aria-label="Impressions en cours">
      <ImpressionsSuivies impressions={impressions} />
    </div>
  );
}
