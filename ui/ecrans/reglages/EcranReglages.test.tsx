// @vitest-environment happy-dom
import 'fake-indexeddb/auto';
import { cleanup, fireEvent, render, screen } from '@testing-library/preact';
import { IDBFactory } from 'fake-indexeddb';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { fermerBaseLocale } from '../../core/donnees/base-locale';
import { structureParDefaut } from '../../core/parametres/structure';
import { EcranReglages } from './EcranReglages';

beforeEach(() => {
  fermerBaseLocale();
  globalThis.indexedDB = new IDBFactory();
});

afterEach(cleanup);

function monter(role = 'proprietaire', orientations = true) {
  const preferences = {
    lire: () => ({ fiche: 'portrait', liste: 'landscape', vierge: 'landscape' }) as const,
    memoriser: vi.fn(),
    retablir: vi.fn(),
  };
  render(
    <EcranReglages
      role={role}
      utilisateur="proprietaire"
      profilTelephone={false}
      structure={structureParDefaut}
      surStructure={vi.fn()}
      orientations={orientations ? preferences : undefined}
    />,
  );
  return preferences;
}

const titres = () => screen.queryAllByRole('heading', { level: 2 }).map((titre) => titre.textContent);

describe('EcranReglages', () => {
  it('montre chaque section, une par onglet, et toutes à nouveau sur l’onglet choisi ou « Tout afficher »', () => {
    monter();
    expect(titres()).toHaveLength(4);
    fireEvent.click(screen.getByRole('tab', { name: 'Orientation' }));
    expect(titres()).toEqual(['Orientation par défaut des impressions et exports PDF']);
    fireEvent.click(screen.getByRole('tab', { name: 'Orientation' }));
    expect(titres()).toHaveLength(4);
    fireEvent.click(screen.getByRole('tab', { name: 'Identité' }));
    expect(titres()).toEqual(['Identité de votre entreprise et documents A4']);
    fireEvent.click(screen.getByRole('button', { name: 'Tout afficher' }));
    expect(titres()).toHaveLength(4);
    expect(screen.queryByRole('button', { name: 'Tout afficher' })).toBeNull();
  });

  it('enregistre une orientation et le dit', () => {
    const preferences = monter();
    fireEvent.click(screen.getAllByRole('radio', { name: 'Paysage' })[0] as HTMLElement);
    expect(preferences.memoriser).toHaveBeenCalledWith('fiche', 'landscape');
    expect(screen.getByRole('status').textContent).toContain(
      'Orientation des fiches individuelles enregistrée : Paysage.',
    );
  });

  it('laisse de côté l’onglet d’orientation sans les préférences, et tout sans le droit', () => {
    monter('proprietaire', false);
    expect(screen.queryByRole('tab', { name: 'Orientation' })).toBeNull();
    cleanup();
    monter('gestionnaire');
    expect(screen.queryByRole('tablist')).toBeNull();
  });
});
