import './kit.css';
import type { ComponentChildren } from 'preact';
import { useLayoutEffect, useRef } from 'preact/hooks';

// The application's own dialog (never the system's boxes): focus on its first button, or on its
// first field when it asks for something to type (not on a calendar's button further down the
// form, where a keystroke would be lost); Escape cancels.
// A dialog taller than the screen (a phone) opens at its top with the focus on its title instead:
// focusing a button below would scroll the title and the first lines out of sight. It is modal for
// the keyboard too: Tab goes round its own controls, and once it closes the keyboard resumes from
// where it was before (the button that opened it), not from the page's top.

const FOCALISABLES =
  'button:not([disabled]), input:not([disabled]), select:not([disabled]), textarea:not([disabled]), a[href], [tabindex]:not([tabindex="-1"])';

function garderTabDedans(evenement: KeyboardEvent, boite: HTMLElement): void {
  const controles = [...boite.querySelectorAll<HTMLElement>(FOCALISABLES)];
  const premier = controles[0];
  const dernier = controles.at(-1);
  if (!premier || !dernier) return;
  // From the title (or from outside), Tab goes to the first control and Shift+Tab to the last.
  const actif = controles.find((controle) => controle === document.activeElement);
  const sortie = evenement.shiftKey ? !actif || actif === premier : !actif || actif === dernier;
  if (!sortie) return;
  evenement.preventDefault();
  (evenement.shiftKey ? dernier : premier).focus();
}

const CHAMPS = 'input:not([disabled]):not([type="hidden"]), select:not([disabled]), textarea:not([disabled])';

// Where the keyboard starts: the form's first field, else the dialog's first button.
function depart(boite: HTMLElement): HTMLElement | null {
  return boite.querySelector<HTMLElement>(`.korvel-dialogue-texte :is(${CHAMPS})`) ?? boite.querySelector('button');
}

// Within the dialog's box as it opens, and within the window.
function visibleSansDefiler(controle: HTMLElement, boite: HTMLElement): boolean {
  const place = controle.getBoundingClientRect();
  const cadre = boite.getBoundingClientRect();
  return place.top >= Math.max(cadre.top, 0) && place.bottom <= Math.min(cadre.bottom, window.innerHeight);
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
  const titreElement = useRef<HTMLHeadingElement>(null);
  // Before the first paint, so that a key pressed at once already lands in the dialog.
  useLayoutEffect(() => {
    const avant = document.activeElement;
    const element = boite.current;
    const premier = element ? depart(element) : null;
    if (element && premier && visibleSansDefiler(premier, element)) premier.focus({ preventScroll: true });
    else titreElement.current?.focus({ preventScroll: true });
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
        <h2 ref={titreElement} class="korvel-dialogue-titre" tabIndex={-1}>
          {titre}
        </h2>
        <div class="korvel-dialogue-texte">{children}</div>
        <div class="korvel-dialogue-actions">{actions}</div>
      </div>
    </div>
  );
}
