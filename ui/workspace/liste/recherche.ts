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
