import { describe, expect, it } from 'vitest';
import { stockageMemoire } from '../../core/donnees/stockage-memoire';
import { enregistrerTheme, enregistrerThemeCompte, themeStocke } from './theme';

describe('thème au chargement', () => {
  it.each<[string, Record<string, string>, string | undefined, string]>([
    ['rien de stocké', {}, 'c1', 'clair'],
    [
      'clé générale sombre, clé du compte claire : la générale gagne',
      { 'korvel-theme': 'sombre', 'korvel-theme-c1': 'clair' },
      'c1',
      'sombre',
    ],
    ['seule la clé du compte', { 'korvel-theme-c1': 'sombre' }, 'c1', 'sombre'],
    ["la clé d'un autre compte ne compte pas", { 'korvel-theme-c2': 'sombre' }, 'c1', 'clair'],
    ['sans compte, la clé générale seule', { 'korvel-theme-c1': 'sombre' }, undefined, 'clair'],
    ['une valeur illisible est ignorée', { 'korvel-theme': 'violet', 'korvel-theme-c1': 'sombre' }, 'c1', 'sombre'],
  ])('%s', (_, valeurs, compte, attendu) => {
    const stockage = stockageMemoire();
    for (const [cle, valeur] of Object.entries(valeurs)) stockage.setItem(cle, valeur);
    expect(themeStocke(stockage, compte)).toBe(attendu);
  });

  it('un changement écrit la clé générale et celle du compte ; le verrouillage seulement celle du compte', () => {
    const stockage = stockageMemoire();
    enregistrerTheme(stockage, 'sombre', 'c1');
    expect(Object.fromEntries(stockage.valeurs)).toEqual({ 'korvel-theme': 'sombre', 'korvel-theme-c1': 'sombre' });
    enregistrerThemeCompte(stockage, 'clair', 'c1');
    expect(Object.fromEntries(stockage.valeurs)).toEqual({ 'korvel-theme': 'sombre', 'korvel-theme-c1': 'clair' });
  });

  it('un stockage indisponible donne le thème clair sans erreur', () => {
    const casse = {
      getItem: () => {
        throw new Error('désactivé');
      },
      setItem: () => {
        throw new Error('plein');
      },
      removeItem: () => undefined,
    };
    expect(themeStocke(casse, 'c1')).toBe('clair');
    expect(() => {
      enregistrerTheme(casse, 'sombre', 'c1');
    }).not.toThrow();
  });
});
