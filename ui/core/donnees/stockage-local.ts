// The web view's key-value storage, for preferences, drafts and the window's session. Losing one of
// these is harmless, so every failure (storage disabled, quota reached, unreadable JSON) is
// swallowed here and reads fall back to "nothing stored".

export type StockageCles = Pick<Storage, 'getItem' | 'setItem' | 'removeItem'>;

export function stockageParDefaut(): StockageCles | undefined {
  try {
    return globalThis.localStorage;
  } catch {
    return undefined;
  }
}

// Lasts as long as the window: a reload keeps it, a new start of the program does not.
export function stockageSessionParDefaut(): StockageCles | undefined {
  try {
    return globalThis.sessionStorage;
  } catch {
    return undefined;
  }
}

export function lireTexte(cle: string, stockage = stockageParDefaut()): string | undefined {
  try {
    return stockage?.getItem(cle) ?? undefined;
  } catch {
    return undefined;
  }
}

export function ecrireTexte(cle: string, valeur: string, stockage = stockageParDefaut()): void {
  try {
    stockage?.setItem(cle, valeur);
  } catch {
    // A full or disabled storage only loses a preference or a draft.
  }
}

export function lireJson(cle: string, stockage = stockageParDefaut()): unknown {
  const texte = lireTexte(cle, stockage);
  if (texte === undefined) return undefined;
  try {
    return JSON.parse(texte) as unknown;
  } catch {
    return undefined;
  }
}

export function ecrireJson(cle: string, valeur: unknown, stockage = stockageParDefaut()): void {
  let texte: string;
  try {
    texte = JSON.stringify(valeur);
  } catch {
    return;
  }
  ecrireTexte(cle, texte, stockage);
}

export function retirerCle(cle: string, stockage = stockageParDefaut()): void {
  try {
    stockage?.removeItem(cle);
  } catch {
    // Same as above: the key simply stays.
  }
}
