// @vitest-environment happy-dom
import 'fake-indexeddb/auto';
import { cleanup, fireEvent, render, screen, waitFor } from '@testing-library/preact';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import type { Compte } from '../../core/comptes/compte';
import { deriverCle } from '../../core/comptes/derivation';
import { lireComptes } from '../../core/comptes/lecture-comptes';
import { CLE_BROUILLON_ASSISTANT } from '../../core/donnees/cles-stockage';
import { AssistantPremierDemarrage } from './AssistantPremierDemarrage';
import { baseNeuveAChaqueEssai } from '../../core/donnees/base-neuve-essai';

const deriverVite = (secret: string, sel: string) => deriverCle(secret, sel, 1000);

baseNeuveAChaqueEssai();

beforeEach(() => {
  localStorage.clear();
});

afterEach(cleanup);

function monter(surCompteCree: (compte: Compte) => void = () => undefined) {
  return render(
    <AssistantPremierDemarrage
      nomApplication="KORVEL Scenarel Pro"
      deriver={deriverVite}
      surCompteCree={surCompteCree}
    />,
  );
}

const champ = (libelle: string) => screen.getByLabelText<HTMLInputElement | HTMLSelectElement>(libelle);
const bouton = (nom: string) => screen.getByRole('button', { name: nom });
const saisir = (libelle: string, valeur: string) => {
  fireEvent.input(champ(libelle), { target: { value: valeur } });
};

describe('assistant de premier démarrage', () => {
  it('montre ses valeurs initiales et garde son brouillon, sans le PIN, pour la prochaine ouverture', () => {
    monter();
    expect(screen.getByText("Initialisation de l'appareil maître")).toBeTruthy();
    expect(champ('Identifiant du Propriétaire *').value).toBe('proprietaire');
    expect(champ('Pays et devise (CFA / RDC hors ligne) *').value).toBe('CG');
    expect(
      (champ('Pays et devise (CFA / RDC hors ligne) *') as HTMLSelectElement).selectedOptions[0]?.textContent,
    ).toBe('République du Congo (+242 — FCFA)');
    saisir('Identifiant du Propriétaire *', 'Awa');
    saisir('Code PIN personnel (6 chiffres) *', '1234567x');
    expect(champ('Code PIN personnel (6 chiffres) *').value).toBe('123456');
    fireEvent.click(bouton('Configurer ma structure'));
    expect(champ('Ville de signature').value).toBe('Brazzaville');
    expect(champ('Fonction du signataire').value).toBe('Le Directeur');
    saisir('Nom de votre structure', 'Troupe du Fleuve');
    cleanup();

    const brouillon = localStorage.getItem(CLE_BROUILLON_ASSISTANT) ?? '';
    expect(brouillon).not.toContain('123456');
    monter();
    expect(champ('Nom de votre structure').value).toBe('Troupe du Fleuve');
    fireEvent.click(bouton('Précédent'));
    expect(champ('Identifiant du Propriétaire *').value).toBe('Awa');
    expect(champ('Code PIN personnel (6 chiffres) *').value).toBe('');
  });

  it("refuse depuis l'étape 2 un PIN incomplet en revenant à l'étape 1, sans rien enregistrer", async () => {
    monter();
    saisir('Code PIN personnel (6 chiffres) *', '12345');
    fireEvent.click(bouton('Configurer ma structure'));
    fireEvent.click(bouton('Créer le compte et démarrer'));
    await screen.findByText('Le code PIN doit comporter exactement 6 chiffres.');
    expect(champ('Code PIN personnel (6 chiffres) *')).toBeTruthy();
    saisir('Identifiant du Propriétaire *', '  ');
    fireEvent.click(bouton('Créer le compte et démarrer'));
    await screen.findByText("L'identifiant Propriétaire est obligatoire.");
    expect(await lireComptes()).toEqual([]);
  });

  // A refusal gives the field to correct the focus as it is drawn, never a frame later: by then the
  // user may be typing elsewhere, and the letters would land in the PIN, which drops them.
  it.each([
    {
      cas: "PIN incomplet à l'étape 1",
      etape2: false,
      identifiant: 'Awa',
      champFautif: 'Code PIN personnel (6 chiffres) *',
    },
    {
      cas: "PIN incomplet depuis l'étape 2",
      etape2: true,
      identifiant: 'Awa',
      champFautif: 'Code PIN personnel (6 chiffres) *',
    },
    { cas: 'identifiant vide', etape2: false, identifiant: ' ', champFautif: 'Identifiant du Propriétaire *' },
  ])('un refus ($cas) place le focus sur le champ à corriger sans le reprendre ensuite', async (c) => {
    monter();
    saisir('Identifiant du Propriétaire *', c.identifiant);
    if (c.etape2) fireEvent.click(bouton('Configurer ma structure'));
    fireEvent.click(bouton('Créer le compte et démarrer'));
    expect(document.activeElement).toBe(champ(c.champFautif));

    const ailleurs = champ('Pays et devise (CFA / RDC hors ligne) *');
    ailleurs.focus();
    await new Promise((suite) => requestAnimationFrame(suite));
    expect(document.activeElement).toBe(ailleurs);
  });

  it('crée le compte, le passe à la coquille puis efface le brouillon', async () => {
    const crees: Compte[] = [];
    monter((compte) => {
      crees.push(compte);
      expect(localStorage.getItem(CLE_BROUILLON_ASSISTANT)).not.toBeNull();
    });
    saisir('Identifiant du Propriétaire *', 'Awa');
    saisir('Code PIN personnel (6 chiffres) *', '123456');
    fireEvent.click(bouton('Créer le compte et démarrer'));
    await waitFor(() => {
      expect(crees).toHaveLength(1);
    });
    expect(await lireComptes()).toEqual(crees);
    await waitFor(() => {
      expect(localStorage.getItem(CLE_BROUILLON_ASSISTANT)).toBeNull();
    });
  });
});
