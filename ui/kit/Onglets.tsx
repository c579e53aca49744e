// A row of tabs. `actif` undefined means no tab is selected (a screen may then show everything).
// Left and right arrows move between tabs, as assistive technology expects of a tab list.
import type { TargetedKeyboardEvent } from 'preact';
import { Icone } from './Icone';

export interface Onglet {
  id: string;
  libelle: string;
  icone?: string;
  // The test identifier of the tab's button, where a journey looks for it by name.
  idTest?: string;
}

export interface ProprietesOnglets {
  libelle: string;
  onglets: readonly Onglet[];
  actif: string | undefined;
  onChoisir: (id: string) => void;
}

export function Onglets({ libelle, onglets, actif, onChoisir }: ProprietesOnglets) {
  const auClavier = (evenement: TargetedKeyboardEvent<HTMLDivElement>) => {
    const pas = evenement.key === 'ArrowRight' ? 1 : evenement.key === 'ArrowLeft' ? -1 : 0;
    if (pas === 0) return;
    evenement.preventDefault();
    const boutons = [...evenement.currentTarget.querySelectorAll<HTMLButtonElement>('[role="tab"]')];
    const courant = boutons.findIndex((bouton) => bouton === document.activeElement);
    const suivant = boutons[(courant + pas + boutons.length) % boutons.length];
    suivant?.focus();
  };
  return (
    <div class="korvel-onglets" role="tablist" aria-label={libelle} onKeyDown={auClavier}>
      {onglets.map((onglet) => (
        <button
          key={onglet.id}
          type="button"
          role="tab"
          class="korvel-onglet"
          aria-selected={onglet.id === actif}
          data-testid={onglet.idTest}
          onClick={() => {
            onChoisir(onglet.id);
          }}
        >
          {onglet.icone && <Icone nom={onglet.icone} />}
          {onglet.libelle}
        </button>
      ))}
    </div>
  );
}
