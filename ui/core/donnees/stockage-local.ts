// The web view's persistent key-value storage, for preferences and drafts. Losing one of these is
// harmless, so every failure (storage disabled, quota reached, unreadable JSON) is swallowed here
// and reads fall back to "nothing stored".

export type StockageCles = Pick<Storage, 'getItem' | 'setItem' | 'removeItem'>;

export function stockageParDefaut(): StockageCles | undefined {
  try {
    return globalThis.localStorage;
  } catch {
    return undefined;
  }
}

export function lireJson(cle: string, stockage = stockageParDefaut()): unknown {
  try {
    const texte = stockage?.getItem(cle);
    return texte === null || texte === undefined ? undefined : (JSON.parse(texte) as unknown);
  } catch {
    return undefined;
  }
}

export function ecrireJson(cle: string, valeur: unknown, stockage = stockageParDefaut()): void {
  try {
    stockage?.setItem(cle, JSON.stringify(valeur));
  } catch {
    // A full or disabled storage only loses a preference or a draft.
  }
}

export function retirerCle(cle: string, stockage = stockageParDefaut()): void {
  try {
    stockage?.removeItem(cle);
  } catch {
    // Same as above: the key simply stays.
  }
}
