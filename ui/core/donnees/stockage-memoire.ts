// A key-value storage kept in memory, standing in for localStorage in unit tests.
export function stockageMemoire() {
  const valeurs = new Map<string, string>();
  return {
    valeurs,
    getItem: (cle: string) => valeurs.get(cle) ?? null,
    setItem: (cle: string, valeur: string) => void valeurs.set(cle, valeur),
    removeItem: (cle: string) => void valeurs.delete(cle),
  };
}
