import './kit.css';
import { useEffect, useRef, useState } from 'preact/hooks';
import { annonceSuivante, type Annonce } from './annonce-progression';

// The progress of a long work that can be stopped: its bar (moving, with no value, while the
// amount of work is not known yet), the text a screen gives it and "Annuler". The text shown follows
// every step; screen readers hear only some of them.
export function BarreTravail({
  texte,
  avancement,
  onAnnuler,
  classe,
}: {
  texte: string;
  avancement?: { readonly page: number; readonly pages: number } | undefined;
  onAnnuler: () => void;
  /** Where it stands among the screen's own blocks. */
  classe?: string;
}) {
  const annonce = useRef<Annonce | undefined>(undefined);
  annonce.current = annonceSuivante(annonce.current, texte, avancement, Date.now());
  // A live region inserted with its text already in is often not read at all: it comes empty,
  // and gets its first words once drawn.
  const [dessinee, setDessinee] = useState(false);
  useEffect(() => {
    setDessinee(true);
  }, []);
  return (
    <div class={classe ? `korvel-barre-travail ${classe}` : 'korvel-barre-travail'}>
      <progress aria-label={texte} {...(avancement ? { value: avancement.page, max: avancement.pages } : {})} />
      <span class="korvel-barre-travail-texte" aria-hidden="true">
        {texte}
      </span>
      <span class="korvel-masque" aria-live="polite">
        {dessinee ? annonce.current.texte : ''}
      </span>
      <button type="button" class="korvel-bouton" onClick={onAnnuler}>
        Annuler
      </button>
    </div>
  );
}
