import './kit.css';
import type { ComponentChildren } from 'preact';
import { useEffect, useRef } from 'preact/hooks';

// The application's own dialog (never the system's boxes): focus on its first button, Escape cancels.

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
  useEffect(() => {
    boite.current?.querySelector<HTMLButtonElement>('button')?.focus();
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
        }}
      >
        <h2 class="korvel-dialogue-titre">{titre}</h2>
        <div class="korvel-dialogue-texte">{children}</div>
        <div class="korvel-dialogue-actions">{actions}</div>
      </div>
    </div>
  );
}
