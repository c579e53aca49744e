// @vitest-environment happy-dom
import { cleanup, fireEvent, render, screen } from '@testing-library/preact';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { EntreeCorbeille } from '../../core/donnees/corbeille';
import type { Enregistrement, IdEnregistrement } from '../../core/donnees/types';
import type { NomTableModule } from '../../core/modules/types';
import { EcranCorbeille } from './EcranCorbeille';

const ENTREE: EntreeCorbeille = {
  cle: 'creations_pieces_theatre|p1',
  table: 'creations_pieces_theatre' as NomTableModule,
  id: 'p1' as IdEnregistrement,
  enregistrement: { id: 'p1', code_piece: 'P-001', titre_spectacle: 'Le Griot' } as unknown as Enregistrement,
  supprime_le: new Date(2026, 11, 14, 9, 5).toISOString(),
  supprime_par: 'proprietaire',
};

// The bin's storage, counted: each call stays pending a moment, as IndexedDB does.
const stockage = vi.hoisted(() => ({ restaurations: 0, vidages: 0 }));
vi.mock('../../core/donnees/corbeille', () => {
  const plusTard = <T,>(valeur: T) =>
    new Promise<T>((resoudre) => {
      setTimeout(() => {
        resoudre(valeur);
      }, 20);
    });
  return {
    lireCorbeille: () => Promise.resolve([ENTREE]),
    restaurerDeCorbeille: () => {
      stockage.restaurations += 1;
      return plusTard(['p1']);
    },
    viderCorbeille: () => {
      stockage.vidages += 1;
      return plusTard(1);
    },
  };
});

beforeEach(() => {
  stockage.restaurations = 0;
  stockage.vidages = 0;
});
afterEach(cleanup);

const ouvrirConfirmation = () => {
  const [vider] = screen.getAllByRole('button', { name: 'Vider la corbeille' });
  if (vider) fireEvent.click(vider);
  return screen.getAllByRole('button', { name: 'Vider la corbeille' }).at(-1);
};

describe('la corbeille sous un double clic', () => {
  it.each([
    ['« Restaurer »', () => screen.getByRole('button', { name: 'Restaurer' }), 'Fiche restaurée.', 'restaurations'],
    [
      '« Vider la corbeille » confirmé',
      ouvrirConfirmation,
      'Corbeille vidée : 1 fiche(s) définitivement supprimée(s).',
      'vidages',
    ],
  ] as const)('%s n’agit qu’une fois', async (_bouton, trouver, message, compte) => {
    render(<EcranCorbeille role="proprietaire" utilisateur="proprietaire" />);
    await screen.findByText('P-001 — Le Griot');
    const bouton = trouver();
    if (!bouton) throw new Error('bouton absent');
    // Two clicks before any redraw, as a quick double click gives.
    fireEvent.click(bouton);
    fireEvent.click(bouton);
    await screen.findByText(message);
    expect(stockage).toEqual({ restaurations: 0, vidages: 0, [compte]: 1 });
  });
});
