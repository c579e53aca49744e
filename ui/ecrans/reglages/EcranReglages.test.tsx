// @vitest-environment happy-dom
import 'fake-indexeddb/auto';
import { cleanup, fireEvent, screen, within } from '@testing-library/preact';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { lireJournal } from '../../core/journal/stockage-journal';
import { lireStructure } from '../../core/parametres/structure';
import { monterReglages } from './reglages-essai';
import { baseNeuveAChaqueEssai } from '../../core/donnees/base-neuve-essai';

baseNeuveAChaqueEssai();

afterEach(cleanup);

function monter(role = 'proprietaire', orientations = true) {
  const preferences = {
    lire: () => ({ fiche: 'portrait', liste: 'landscape', vierge: 'landscape' }) as const,
    memoriser: vi.fn(),
    retablir: vi.fn(),
  };
  monterReglages({ role, orientations: orientations ? preferences : undefined });
  return preferences;
}

const titres = () => screen.queryAllByRole('heading', { level: 2 }).map((titre) => titre.textContent);

describe('EcranReglages', () => {
  it('montre chaque section, une par onglet, et toutes à nouveau sur l’onglet choisi ou « Tout afficher »', () => {
    monter();
    expect(titres()).toHaveLength(5);
    fireEvent.click(screen.getByRole('tab', { name: 'Orientation' }));
    expect(titres()).toEqual(['Orientation par défaut des impressions et exports PDF']);
    fireEvent.click(screen.getByRole('tab', { name: 'Orientation' }));
    expect(titres()).toHaveLength(5);
    fireEvent.click(screen.getByRole('tab', { name: 'Identité' }));
    expect(titres()).toEqual(['Identité de votre entreprise et documents A4']);
    fireEvent.click(screen.getByRole('button', { name: 'Tout afficher' }));
    expect(titres()).toHaveLength(5);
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

describe('temps de trajet de la troupe', () => {
  it('refuses what is not a whole number of minutes in range, then stores and journals the buffer', async () => {
    monter();
    const champ = screen.getByLabelText('Temps de trajet entre deux lieux (minutes)');
    expect((champ as HTMLInputElement).value).toBe('60');
    const enregistrer = screen.getByRole('button', { name: 'Enregistrer le temps de trajet' });
    for (const saisie of ['', '-5', '12.5', '241']) {
      fireEvent.input(champ, { target: { value: saisie } });
      fireEvent.click(enregistrer);
      expect(await screen.findByText('Indiquez un nombre entier de minutes entre 0 et 240.')).toBeTruthy();
    }
    expect((await lireStructure()).tamponDeplacementMinutes).toBe(60);
    fireEvent.input(champ, { target: { value: '90' } });
    fireEvent.click(enregistrer);
    expect(await screen.findByText('Temps de trajet enregistré.')).toBeTruthy();
    expect((await lireStructure()).tamponDeplacementMinutes).toBe(90);
    expect((await lireJournal()).map((e) => e.action)).toEqual(['MAJ_PARAMETRES']);
  });
});

describe('effacement des exemples', () => {
  it('demande confirmation avant d’effacer : Annuler ne touche à rien, la confirmation efface une fois', async () => {
    const { genererExemples } = await import('../../core/parametres/exemples');
    await genererExemples('proprietaire');
    monter();
    fireEvent.click(screen.getByRole('button', { name: 'Effacer les exemples' }));
    const dialogue = screen.getByRole('alertdialog', { name: 'Effacer les exemples ?' });
    fireEvent.click(within(dialogue).getByRole('button', { name: 'Annuler' }));
    expect(screen.queryByRole('alertdialog')).toBeNull();
    expect(screen.queryByText(/exemples supprimés/)).toBeNull();

    fireEvent.click(screen.getByRole('button', { name: 'Effacer les exemples' }));
    const confirmer = within(screen.getByRole('alertdialog')).getByRole('button', { name: 'Effacer les exemples' });
    fireEvent.click(confirmer);
    fireEvent.click(confirmer);
    expect(await screen.findByText(/^\d+ exemples supprimés \(vos fiches réelles sont préservées\)\.$/)).toBeTruthy();
    expect(screen.getAllByText(/exemples supprimés/)).toHaveLength(1);
  });
});

describe('changement de pays', () => {
  function monterAvecSuivi() {
    const surStructure = vi.fn();
    monterReglages({ surStructure });
    return surStructure;
  }

  it('prévient qu’une autre devise change le libellé des montants sans les convertir, et attend l’accord', () => {
    const surStructure = monterAvecSuivi();
    const choix = screen.getByLabelText<HTMLSelectElement>('Pays & devise');
    fireEvent.change(choix, { target: { value: 'CD' } });
    const avertissement = screen.getByRole('alertdialog', { name: 'Changer la devise des montants ?' });
    expect(avertissement.textContent).toContain('400 000 FCFA deviendra 400 000 CDF');
    fireEvent.click(within(avertissement).getByRole('button', { name: 'Annuler' }));
    expect(surStructure).not.toHaveBeenCalled();
    expect(choix.value).toBe('CG');

    fireEvent.change(choix, { target: { value: 'CD' } });
    fireEvent.click(screen.getByRole('button', { name: 'Changer de pays' }));
    expect(surStructure).toHaveBeenCalledWith(expect.objectContaining({ paysCode: 'CD', devise: 'CDF' }));
  });

  it('change sans question un pays de même devise', () => {
    const surStructure = monterAvecSuivi();
    fireEvent.change(screen.getByLabelText('Pays & devise'), { target: { value: 'CM' } });
    expect(screen.queryByRole('alertdialog')).toBeNull();
    expect(surStructure).toHaveBeenCalledWith(expect.objectContaining({ paysCode: 'CM', devise: 'FCFA' }));
  });
});
