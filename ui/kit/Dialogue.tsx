import './kit.css';
import type { ComponentChildren } from 'preact';
import { useLayoutEffect, useRef } from 'preact/hooks';

// The application's own dialog (never the system's boxes): focus on its first button, Escape cancels.
// It is modal for the keyboard too: Tab goes round its own controls, and once it closes the
// keyboard resumes from where it was before (the button that opened it), not from the page's top.

const FOCALISABLES =
  'button:not([disabled]), input:not([disabled]), select:not([disabled]), textarea:not([disabled]), a[href], [tabindex]:not([tabindex="-1"])';

function garderTabDedans(evenement: KeyboardEvent, boite: HTMLElement): void {
  const controles = [...boite.querySelectorAll<HTMLElement>(FOCALISABLES)];
  const premier = controles[0];
  const dernier = controles.at(-1);
  if (!premier || !dernier) return;
  const actif = document.activeElement;
  const sortie = evenement.shiftKey ? actif === premier || !boite.contains(actif) : actif === dernier;
  if (!sortie) return;
  evenement.preventDefault();
  (evenement.shiftKey ? dernier : premier).focus();
}

export function Dialogue({
  titre,
  libelleAccessible,
  onAnnuler,
  actions,
  children,
}: {
  titre: string;
  // What assistive technology announces, when it should differ from the visible title.
  libelleAccessible?: string;
  onAnnuler: () => void;
  actions: ComponentChildren;
  children: ComponentChildren;
}) {
  const boite = useRef<HTMLDivElement>(null);
  // Before the first paint, so that a key pressed at once already lands in the dialog.
  useLayoutEffect(() => {
    const avant = document.activeElement;
    boite.current?.querySelector<HTMLButtonElement>('button')?.focus();
    return () => {
      if (avant instanceof HTMLElement && avant.isConnected) avant.focus();
    };
  }, []);
  return (
    <div class="korvel-voile korvel-voile-dialogue">
      <div
        ref={boite}
        class="korvel-dialogue"
        role="alertdialog"
        aria-modal="true"
        aria-label={libelleAccessible ?? titre}
        onKeyDown={(evenement) => {
          if (evenement.key === 'Escape') onAnnuler();
          else if (evenement.key === 'Tab' && boite.current) garderTabDedans(evenement, boite.current);
        }}
      >
        <h2 class="korvel-dialogue-titre">{titre}</h2>
        <div class="korvel-dialogue-texte">{children}</div>
        <div class="korvel-dialogue-actions">{actions}</div>
      </div>
    </div>
  );
}
