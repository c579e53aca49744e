// @vitest-environment happy-dom
import 'fake-indexeddb/auto';
import { cleanup, fireEvent, render, screen } from '@testing-library/preact';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { structureParDefaut } from '../../core/parametres/structure';
import { EcranJournal } from './EcranJournal';
import { baseNeuveAChaqueEssai } from '../../core/donnees/base-neuve-essai';

baseNeuveAChaqueEssai();

afterEach(cleanup);

const documents = () => ({ ouvrirDocument: vi.fn(), imprimerDocument: vi.fn() });

describe('EcranJournal', () => {
  it('sur un journal vide, désactive les boutons de document et annonce une chaîne intacte de 0 entrée', async () => {
    render(<EcranJournal role="proprietaire" structure={structureParDefaut} {...documents()} />);
    await screen.findByText('Le journal ne contient encore aucune opération.');
    expect(screen.getByRole('button', { name: /Aperçu & PDF A4/ }).hasAttribute('disabled')).toBe(true);
    expect(screen.getByRole('button', { name: /Imprimer/ }).hasAttribute('disabled')).toBe(true);
    fireEvent.click(screen.getByRole('button', { name: /Vérifier l'intégrité SHA-256/ }));
    expect(await screen.findByText('Chaîne SHA-256 intacte (0 entrées).')).toBeTruthy();
  });

  it.each(['operateur', 'lecteur', 'inconnu'])('ne montre rien au rôle %s', (role) => {
    const { container } = render(<EcranJournal role={role} structure={structureParDefaut} {...documents()} />);
    expect(container.innerHTML).toBe('');
  });

  it('n’offre les boutons de document que quand le visualiseur est là', async () => {
    render(<EcranJournal role="gestionnaire" structure={structureParDefaut} />);
    await screen.findByText('Le journal ne contient encore aucune opération.');
    expect(screen.queryByRole('button', { name: /Aperçu/ })).toBeNull();
    expect(screen.queryByRole('button', { name: /Imprimer/ })).toBeNull();
  });
});
