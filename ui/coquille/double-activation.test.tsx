// @vitest-environment happy-dom
// A double click (or Enter during a click) on a button that writes, prints or sends starts its
// action once: the second activation comes before any redraw and is dropped.
import 'fake-indexeddb/auto';
import { cleanup, fireEvent, render, screen, waitFor } from '@testing-library/preact';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { lireJournal } from '../core/journal/stockage-journal';
import { monterJournalUneEntree } from '../ecrans/journal/journal-essai';
import { monterReglages } from '../ecrans/reglages/reglages-essai';
import { BoutonAction } from '../kit/BoutonAction';
import { baseNeuveAChaqueEssai } from '../core/donnees/base-neuve-essai';

baseNeuveAChaqueEssai();

afterEach(cleanup);

// An action that stays pending until the test lets it end.
function retenue() {
  let finir: () => void = () => undefined;
  const action = vi.fn(
    () =>
      new Promise<void>((ok) => {
        finir = ok;
      }),
  );
  return {
    action,
    finir: () => {
      finir();
    },
  };
}

interface Cas {
  readonly nom: string;
  readonly monter: () => Promise<void>;
  readonly bouton: RegExp;
  /** How many times the action ran. */
  readonly compter: () => Promise<number>;
}

const ATTENTE_SECONDE_ECRITURE_MS = 100;
const imprimer = retenue();
const generique = retenue();

const entreesParametres = async () =>
  (await lireJournal()).filter((entree) => entree.action === 'MAJ_PARAMETRES').length;

// The settings entries once the first save is in; a second save, had it started, ends within the
// same few turns of the event loop.
async function entreesParametresEcrites(): Promise<number> {
  await waitFor(async () => {
    expect(await entreesParametres()).toBeGreaterThan(0);
  });
  await new Promise((fin) => setTimeout(fin, ATTENTE_SECONDE_ECRITURE_MS));
  return entreesParametres();
}

const CAS: readonly Cas[] = [
  {
    nom: '« Enregistrer l’identité » (une seule entrée MAJ_PARAMETRES)',
    monter: () => {
      monterReglages();
      return Promise.resolve();
    },
    bouton: /^Enregistrer l'identité$/,
    compter: entreesParametresEcrites,
  },
  {
    nom: '« Retour au manuscrit » (une seule entrée MAJ_PARAMETRES)',
    monter: () => {
      monterReglages();
      return Promise.resolve();
    },
    bouton: /Retour au manuscrit/,
    compter: async () => {
      await screen
        .findByText(/manuscrit/u, { selector: '.korvel-ligne-message-texte, [role="status"] *' })
        .catch(() => undefined);
      await new Promise((fin) => setTimeout(fin, ATTENTE_SECONDE_ECRITURE_MS));
      return entreesParametres();
    },
  },
  {
    nom: '« Imprimer » du journal (un seul travail d’impression)',
    monter: async () => {
      await monterJournalUneEntree(() => imprimer.action().then(() => ({ ok: true, message: '' })));
      await waitFor(() => {
        expect(screen.getByRole('button', { name: /Imprimer/ }).hasAttribute('disabled')).toBe(false);
      });
    },
    bouton: /Imprimer/,
    compter: () => Promise.resolve(imprimer.action.mock.calls.length),
  },
  {
    nom: 'tout bouton d’action qui reçoit son action',
    monter: () => {
      render(
        <BoutonAction type="button" action={generique.action}>
          Envoyer
        </BoutonAction>,
      );
      return Promise.resolve();
    },
    bouton: /^Envoyer$/,
    compter: () => Promise.resolve(generique.action.mock.calls.length),
  },
];

describe('double activation des boutons d’action', () => {
  it.each(CAS)('$nom', async ({ monter, bouton, compter }) => {
    await monter();
    const cible = screen.getByRole('button', { name: bouton });
    fireEvent.click(cible);
    fireEvent.click(cible);
    fireEvent.click(cible);
    expect(await compter()).toBe(1);
    imprimer.finir();
    generique.finir();
  });
});
