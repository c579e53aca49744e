import './kit.css';
import type { ButtonHTMLAttributes, ComponentChildren } from 'preact';

// The button of a writing action: disabled and busy (a spinner beside its unchanged label) while
// the action runs, so that the user sees it work and cannot start it twice. The guard itself is
// `uneALaFois` (core), which also stops a second start that comes before the button is redrawn.

type ProprietesBouton = Omit<ButtonHTMLAttributes, 'disabled' | 'children'>;

export interface ProprietesBoutonAction extends ProprietesBouton {
  readonly enCours: boolean;
  // Unavailable for another reason than running (nothing to export, say).
  readonly disabled?: boolean;
  readonly children: ComponentChildren;
}

export function BoutonAction({ enCours, disabled = false, children, ...autres }: ProprietesBoutonAction) {
  return (
    <button {...autres} disabled={enCours || disabled} aria-busy={enCours}>
      {enCours && <span class="korvel-rouet" aria-hidden="true" />}
      {children}
    </button>
  );
}
