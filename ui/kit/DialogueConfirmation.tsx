import type { ComponentChildren } from 'preact';
import { BoutonAction } from './BoutonAction';
import { Dialogue } from './Dialogue';

// A yes-or-no question: "Annuler" (or Escape) leaves everything as it was, the other button goes
// on. While the action runs elsewhere, `enCours` keeps its button busy so it cannot start twice.

export function DialogueConfirmation({
  titre,
  libelleConfirmer,
  danger = false,
  enCours = false,
  annuler,
  confirmer,
  children,
}: {
  titre: string;
  libelleConfirmer: string;
  danger?: boolean;
  enCours?: boolean;
  annuler: () => void;
  confirmer: () => void;
  children: ComponentChildren;
}) {
  return (
    <Dialogue
      titre={titre}
      onAnnuler={annuler}
      actions={
        <>
          <button type="button" class="korvel-bouton" onClick={annuler}>
            Annuler
          </button>
          <BoutonAction
            type="button"
            class={`korvel-bouton ${danger ? 'korvel-bouton-danger' : 'korvel-bouton-principal'}`}
            enCours={enCours}
            onClick={confirmer}
          >
            {libelleConfirmer}
          </BoutonAction>
        </>
      }
    >
      {children}
    </Dialogue>
  );
}
