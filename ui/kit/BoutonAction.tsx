import './kit.css';
import type { ButtonHTMLAttributes, ComponentChildren } from 'preact';
import { useActionUnique } from './useActionUnique';

// The button of an action that writes, prints or sends: disabled and busy (a spinner beside its
// unchanged label) while the action runs, so that the user sees it work and cannot start it
// twice. Given `action`, the button guards it itself (`useActionUnique`); a caller that runs the
// action elsewhere (a form's submit, a shared operation) says so through `enCours`.

type ProprietesBouton = Omit<ButtonHTMLAttributes, 'disabled' | 'children' | 'onClick'>;

export interface ProprietesBoutonAction extends ProprietesBouton {
  readonly enCours?: boolean;
  readonly action?: () => unknown;
  readonly onClick?: ButtonHTMLAttributes['onClick'];
  // Unavailable for another reason than running (nothing to export, say).
  readonly disabled?: boolean;
  readonly children: ComponentChildren;
}

export function BoutonAction({
  enCours = false,
  action,
  onClick,
  disabled = false,
  children,
  ...autres
}: ProprietesBoutonAction) {
  const unique = useActionUnique(action ?? Boolean);
  const occupe = enCours || unique.enCours;
  return (
    <button
      {...autres}
      disabled={occupe || disabled}
      aria-busy={occupe}
      onClick={
        action
          ? () => {
              unique.lancer();
            }
          : onClick
      }
    >
      {occupe && <span class="korvel-rouet" aria-hidden="true" />}
      {children}
    </button>
  );
}
