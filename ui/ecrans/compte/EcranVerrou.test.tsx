// @vitest-environment happy-dom
import { cleanup, fireEvent, render, screen, waitFor } from '@testing-library/preact';
import { afterEach, describe, expect, it } from 'vitest';
import type { Compte } from '../../core/comptes/compte';
import { compteEssai } from '../../core/comptes/compte-essai';
import { EcranVerrou } from './EcranVerrou';

const compte = compteEssai;

// A derivation the test releases by hand, to look at the screen while a check runs.
function deriveurRetenu() {
  const attentes: (() => void)[] = [];
  const deriver = (secret: string, sel: string) =>
    new Promise<string>((resoudre) =>
      attentes.push(() => {
        resoudre(`${sel}:${secret}`);
      }),
    );
  return { deriver, liberer: () => attentes.shift()?.(), enCours: () => attentes.length };
}

const AWA = compte('Awa', 'proprietaire', '123456', true, 'Awa Mabiala');
const JULES = compte('jules', 'operateur', '654321', false);

function monter(comptes: readonly Compte[], deriver = deriveurRetenu().deriver) {
  const deverrouilles: Compte[] = [];
  render(
    <EcranVerrou
      comptes={comptes}
      raison=""
      titre={<h1>KORVEL Scenarel Pro</h1>}
      deriver={deriver}
      surDeverrouillage={(c) => {
        deverrouilles.push(c);
      }}
    />,
  );
  return deverrouilles;
}

const champPin = () => screen.getByLabelText<HTMLInputElement>('Code PIN (6 chiffres) *');
const champCompte = () => screen.getByLabelText<HTMLInputElement | HTMLSelectElement>('Compte *');
const statut = () => document.getElementById('korvel-verrou-statut')?.textContent;
const touche = (nom: string) => screen.getByRole('button', { name: nom });
const taper = (chiffres: string) => {
  for (const chiffre of chiffres) fireEvent.click(touche(chiffre));
};

afterEach(cleanup);

describe('écran de verrouillage', () => {
  it('préremplit le seul compte actif, garde six chiffres au plus et suit la saisie', () => {
    monter([AWA, JULES]);
    expect(champCompte().value).toBe('Awa');
    expect(screen.getByText('Session verrouillée — Déverrouillage local par PIN')).toBeTruthy();
    expect(statut()).toBe('Saisissez vos 6 chiffres');

    fireEvent.input(champPin(), { target: { value: '12ab3' } });
    expect(champPin().value).toBe('123');
    expect(statut()).toBe('Saisie en cours : 3 / 6 chiffres');
    expect(document.querySelectorAll('.korvel-point-pin-plein')).toHaveLength(3);
    expect((touche('OK') as HTMLButtonElement).disabled).toBe(true);

    taper('4567');
    expect(champPin().value).toBe('123456');
    expect(statut()).toBe('6 / 6 chiffres saisis — prêt à déverrouiller');
    fireEvent.click(touche('Effacer le dernier chiffre'));
    expect(champPin().value).toBe('12345');
  });

  it('propose les comptes actifs, propriétaire en tête, quand il y en a plusieurs', () => {
    monter([compte('zoe', 'lecteur', '111111'), JULES, AWA, compte('binta', 'gestionnaire', '222222')]);
    const options = [...(champCompte() as HTMLSelectElement).options].map((o) => o.textContent);
    expect(options).toEqual(['Awa Mabiala (Awa)', 'binta (binta)', 'zoe (zoe)']);
    expect(champCompte().value).toBe('Awa');
  });

  it("ne prend aucune saisie pendant la vérification, puis signale l'erreur et vide le PIN", async () => {
    const derivation = deriveurRetenu();
    const deverrouilles = monter([AWA], derivation.deriver);
    taper('999999');
    fireEvent.click(touche('OK'));
    await waitFor(() => {
      expect(statut()).toBe('Vérification sécurisée…');
    });
    expect(screen.getByRole('button', { name: 'Vérification...' })).toBeTruthy();
    expect(screen.getByRole('group', { name: 'Clavier numérique PIN' })).toBeTruthy();
    taper('1');
    expect(champPin().value).toBe('999999');
    expect(champPin().readOnly).toBe(true);
    fireEvent.submit(champPin().form as HTMLFormElement);
    expect(derivation.enCours()).toBe(1);

    derivation.liberer();
    await screen.findByText('Code PIN incorrect. Veuillez réessayer.');
    expect(champPin().value).toBe('');
    expect(champPin().getAttribute('aria-invalid')).toBe('true');
    expect(statut()).toBe('Code PIN erroné — saisissez vos 6 chiffres');
    expect(deverrouilles).toEqual([]);

    taper('1');
    expect(champPin().getAttribute('aria-invalid')).toBe('false');
    expect(screen.queryByRole('alert')).toBeNull();
  });

  it('refuse cinq codes faux puis déverrouille au sixième, identifiant tapé dans une autre casse', async () => {
    const derivation = deriveurRetenu();
    const deverrouilles = monter([AWA], derivation.deriver);
    fireEvent.input(champCompte(), { target: { value: ' AWA ' } });
    for (const faux of ['000000', '111111', '222222', '333333', '444444']) {
      taper(faux);
      fireEvent.click(touche('OK'));
      await waitFor(() => {
        expect(derivation.enCours()).toBe(1);
      });
      derivation.liberer();
      await screen.findByText('Code PIN incorrect. Veuillez réessayer.');
    }
    taper('123456');
    fireEvent.click(screen.getByRole('button', { name: "Déverrouiller l'application" }));
    await waitFor(() => {
      expect(derivation.enCours()).toBe(1);
    });
    derivation.liberer();
    await waitFor(() => {
      expect(deverrouilles).toEqual([AWA]);
    });
  });

  it.each([
    ['', '123456', 'Sélectionnez ou saisissez votre identifiant.'],
    ['Awa', '123', 'Saisissez votre code PIN personnel à 6 chiffres.'],
    ['inconnu', '123456', 'Identifiant introuvable sur cet appareil.'],
    ['JULES', '654321', 'Ce compte a été révoqué par le Propriétaire.'],
  ])('« %s » / %s : %s', async (identifiant, pin, message) => {
    monter([AWA, JULES]);
    fireEvent.input(champCompte(), { target: { value: identifiant } });
    fireEvent.input(champPin(), { target: { value: pin } });
    fireEvent.submit(champPin().form as HTMLFormElement);
    await screen.findByText(message);
    expect(champPin().getAttribute('aria-invalid')).toBe('false');
  });
});
