import type { ValeursChamps } from '../../core/modules/types';
import { enTexte } from '../../core/formatage/texte';

// The list search matches inside every stored value, metadata included, ignoring case and
// accents: "theatre" finds "Théâtre", and "2026" finds a record through its creation time.

const ACCENTS_COMBINANTS = /[\u0300-\u036f]/g;

export function normaliserRecherche(texte: unknown): string {
  return enTexte(texte).normalize('NFD').replace(ACCENTS_COMBINANTS, '').toLowerCase().trim();
}

// Records are never changed in place once loaded (a save reloads the list), so the text of each
// one is built once and reused for every keystroke.
const textesParEnregistrement = new WeakMap<ValeursChamps, string>();

export function texteRecherche(enregistrement: ValeursChamps): string {
  let texte = textesParEnregistrement.get(enregistrement);
  if (texte === undefined) {
    texte = normaliserRecherche(Object.values(enregistrement).map(enTexte).join(' '));
    textesParEnregistrement.set(enregistrement, texte);
  }
  return texte;
}

export function correspondRecherche(enregistrement: ValeursChamps, rechercheNormalisee: string): boolean {
  return rechercheNormalisee === '' || texteRecherche(enregistrement).includes(rechercheNormalisee);
}

// Records whose search text is built per slice: a few milliseconds on a slow machine, short enough
// for a keystroke or a scroll to get in between.
export const TRANCHE_PREPARATION_RECHERCHE = 500;

// Builds the search texts of a freshly loaded list after the list is painted, slice by slice, so
// that the first keystroke does not pay for thousands of records at once. Returns the cancel.
export function preparerRecherche(enregistrements: readonly ValeursChamps[]): () => void {
  let rang = 0;
  let image: number | undefined;
  let minuteur: ReturnType<typeof setTimeout> | undefined;
  const tranche = () => {
    const fin = Math.min(enregistrements.length, rang + TRANCHE_PREPARATION_RECHERCHE);
    for (; rang < fin; rang++) texteRecherche(enregistrements[rang] ?? {});
    if (rang < enregistrements.length) minuteur = setTimeout(tranche, 0);
  };
  // Where nothing is painted (no frames to wait for), it starts at once.
  if (typeof requestAnimationFrame === 'function')
    image = requestAnimationFrame(() => {
      image = undefined;
      minuteur = setTimeout(tranche, 0);
    });
  else minuteur = setTimeout(tranche, 0);
  return () => {
    if (image !== undefined) cancelAnimationFrame(image);
    clearTimeout(minuteur);
  };
}
