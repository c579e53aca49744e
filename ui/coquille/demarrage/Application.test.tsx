// @vitest-environment happy-dom
import { appareilsPrincipal } from './appareils';
import 'fake-indexeddb/auto';
import { act, cleanup, fireEvent, render, screen, waitFor, within } from '@testing-library/preact';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { compteEssai } from '../../core/comptes/compte-essai';
import { structureParDefaut } from '../../core/parametres/structure';
import type { ComptesModules } from './comptes-enregistrements';
import type { Demarrage } from './demarrage';
import type { EtatSession } from './session';
import { Application } from './Application';

const demarrer = vi.hoisted(() => vi.fn<() => Promise<Demarrage>>());
const recompter = vi.hoisted(() => vi.fn<() => Promise<ComptesModules>>());
vi.mock('./demarrage', async (original) => ({
  ...(await original<typeof import('./demarrage')>()),
  demarrerApplication: demarrer,
  recompter,
}));

// Test accounts store "salt:PIN" as their hash.
vi.mock('../../core/comptes/derivation', () => ({
  deriverCle: (pin: string, sel: string) => Promise.resolve(`${sel}:${pin}`),
}));

const AWA = compteEssai('Awa', 'proprietaire', '123456', true, 'Awa Mabiala');
const COMPTES: ComptesModules = { module1: 3, module2: 0, module3: 12, module4: 1, module5: 4 };

// Renders the page and lets its start-up settle; the counts stay as the caller made them.
async function demarrerAvec(session: EtatSession, comptes: Promise<ComptesModules>): Promise<void> {
  const demarrage = Promise.resolve<Demarrage>({
    appareil: 'principal',
    appareils: appareilsPrincipal(),
    donnees: { session, utilisateurs: [AWA], structure: structureParDefaut },
    comptes,
  });
  demarrer.mockReturnValue(demarrage);
  render(<Application />);
  await act(async () => {
    await demarrage;
  });
}

function comptesRetenus() {
  let resoudre: (c: ComptesModules) => void = () => undefined;
  let rejeter: (e: Error) => void = () => undefined;
  const comptes = new Promise<ComptesModules>((ok, ko) => {
    resoudre = ok;
    rejeter = ko;
  });
  return { comptes, resoudre, rejeter };
}

const totalAffiche = () => document.querySelector('[data-chiffre="total"]')?.textContent;
const SESSION_OUVERTE: EtatSession = {
  etat: 'ouverte',
  compte: { id: AWA.id, identifiant: AWA.identifiant, nom_complet: AWA.nom_complet, role: AWA.role },
};

afterEach(() => {
  cleanup();
  demarrer.mockReset();
  recompter.mockReset();
});

describe("démarrage de l'appareil principal pendant le comptage des enregistrements", () => {
  it('montre le verrouillage sans attendre un comptage qui ne finit pas', async () => {
    await demarrerAvec({ etat: 'verrouillee', raison: '' }, new Promise<ComptesModules>(() => undefined));
    expect(await screen.findByLabelText('Code PIN (6 chiffres) *')).toBeTruthy();
  });

  it("ne montre la coquille qu'avec les comptes arrivés, jamais des zéros à leur place", async () => {
    const { comptes, resoudre } = comptesRetenus();
    await demarrerAvec(SESSION_OUVERTE, comptes);
    expect(screen.getByText(/^Chargement de /)).toBeTruthy();
    expect(totalAffiche()).toBeUndefined();

    resoudre(COMPTES);
    await waitFor(() => {
      expect(totalAffiche()).toBe('20');
    });
  });

  it('fait connaître un comptage échoué comme un démarrage impossible', async () => {
    const { comptes, rejeter } = comptesRetenus();
    await demarrerAvec({ etat: 'verrouillee', raison: '' }, comptes);
    await screen.findByLabelText('Code PIN (6 chiffres) *');

    rejeter(new Error('lecture refusée'));
    expect((await screen.findByRole('alert')).textContent).toBe('Démarrage impossible : lecture refusée');
  });
});

it('recompte les enregistrements pendant un verrouillage : le tableau de bord rouvert montre les fiches ajoutées', async () => {
  await demarrerAvec(SESSION_OUVERTE, Promise.resolve(COMPTES));
  await waitFor(() => {
    expect(totalAffiche()).toBe('20');
  });
  recompter.mockResolvedValue({ ...COMPTES, module1: 10 });
  fireEvent.click(screen.getByRole('button', { name: 'Verrouiller la session' }));
  fireEvent.input(await screen.findByLabelText('Code PIN (6 chiffres) *'), { target: { value: '123456' } });
  fireEvent.click(screen.getByRole('button', { name: "Déverrouiller l'application" }));
  await waitFor(() => {
    expect(totalAffiche()).toBe('27');
  });
});

it('ouvre l’onglet « Orientation » des paramètres sur les orientations mémorisées, et les rétablit', async () => {
  localStorage.clear();
  await demarrerAvec(SESSION_OUVERTE, Promise.resolve(COMPTES));
  await waitFor(() => {
    expect(totalAffiche()).toBe('20');
  });
  fireEvent.click(screen.getAllByRole('button', { name: 'Paramètres' })[0] as HTMLElement);
  fireEvent.click(await screen.findByRole('tab', { name: 'Orientation' }));
  const fiches = screen.getByRole('radiogroup', { name: 'Fiches individuelles' });
  const paysage = within(fiches).getByRole('radio', { name: 'Paysage' });
  fireEvent.click(paysage);
  expect(JSON.parse(localStorage.getItem('korvel-doc-orientation-v1') ?? '{}')).toMatchObject({ fiche: 'landscape' });
  expect(paysage.getAttribute('aria-checked')).toBe('true');
  fireEvent.click(screen.getByRole('button', { name: 'Rétablir les recommandations (Portrait / Paysage)' }));
  expect(localStorage.getItem('korvel-doc-orientation-v1')).toBeNull();
  expect(within(fiches).getByRole('radio', { name: 'Portrait' }).getAttribute('aria-checked')).toBe('true');
});
