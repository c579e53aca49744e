// The colour theme: which one applies at load, and where a switch is remembered. The general key
// wins over the account's own key, which only fills in when the general one is missing.
import { CLE_THEME, clePourCompte } from '../../core/donnees/cles-stockage';
import type { StockageCles } from '../../core/donnees/stockage-local';

export type Theme = 'clair' | 'sombre';

export const THEME_INITIAL: Theme = 'clair';

const estTheme = (valeur: unknown): valeur is Theme => valeur === 'clair' || valeur === 'sombre';

function lire(stockage: StockageCles | undefined, cle: string): Theme | undefined {
  try {
    const valeur = stockage?.getItem(cle);
    return estTheme(valeur) ? valeur : undefined;
  } catch {
    return undefined;
  }
}

function ecrire(stockage: StockageCles | undefined, cle: string, theme: Theme): void {
  try {
    stockage?.setItem(cle, theme);
  } catch {
    // A full or disabled storage only forgets the preference.
  }
}

export function themeStocke(stockage: StockageCles | undefined, idCompte: string | undefined): Theme {
  return (
    lire(stockage, CLE_THEME) ??
    (idCompte === undefined ? undefined : lire(stockage, clePourCompte(CLE_THEME, idCompte))) ??
    THEME_INITIAL
  );
}

export function enregistrerTheme(stockage: StockageCles | undefined, theme: Theme, idCompte: string | undefined): void {
  ecrire(stockage, CLE_THEME, theme);
  if (idCompte !== undefined) ecrire(stockage, clePourCompte(CLE_THEME, idCompte), theme);
}

// Locking keeps the account's own choice, so the lock screen and the next unlock find it.
export function enregistrerThemeCompte(stockage: StockageCles | undefined, theme: Theme, idCompte: string): void {
  ecrire(stockage, clePourCompte(CLE_THEME, idCompte), theme);
}

export const autreTheme = (theme: Theme): Theme => (theme === 'clair' ? 'sombre' : 'clair');
