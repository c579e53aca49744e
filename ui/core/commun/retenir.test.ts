import { expect, it, vi } from 'vitest';
import { retenirParTexte } from './retenir';

it('calcule chaque texte une fois, et oublie tout au-delà de la borne plutôt que de grossir', () => {
  const calculer = vi.fn((texte: string) => texte.length);
  const longueur = retenirParTexte(calculer, 2);
  expect([longueur('a'), longueur('bb'), longueur('a'), longueur('bb')]).toEqual([1, 2, 1, 2]);
  expect(calculer).toHaveBeenCalledTimes(2);
  longueur('ccc');
  longueur('a');
  expect(calculer).toHaveBeenCalledTimes(4);
});
