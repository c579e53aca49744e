import type { DefinitionChamp, ValeursChamps } from '../../core/modules/types';
import { enTexte } from '../../core/formatage/texte';
import { champMonetaire } from '../../core/formatage/classement';
import { formaterMontant, lireNombreAffiche } from '../../core/formatage/nombres';
import { formaterValeur, TEXTE_VIDE } from '../../core/formatage/valeurs';
import { MARGES_DENSITE, type AlignementResolu } from './alignement';

// The text of a list cell and the inline style of its alignment.

export function texteCellule(champ: DefinitionChamp | undefined, valeur: unknown, devise: string): string {
  if (champ && champMonetaire(champ.cle, champ.type)) {
    const nombre = lireNombreAffiche(valeur);
    return formaterMontant(Number.isFinite(nombre) ? nombre : 0, devise);
  }
  return formaterValeur(champ, valeur, devise);
}

// The wide table leaves an empty value blank rather than showing a dash in every empty cell.
export const texteCelluleLarge = (champ: DefinitionChamp | undefined, valeur: unknown, devise: string) => {
  const texte = texteCellule(champ, valeur, devise);
  return texte === TEXTE_VIDE ? '' : texte;
};

export function styleAlignement({ h, v, pad }: AlignementResolu): Record<string, string> {
  const [vertical, horizontal] = MARGES_DENSITE[pad];
  // A narrow window may tighten the side margins through --korvel-marge-cellule (see the list's styles).
  return {
    textAlign: h,
    verticalAlign: v,
    padding: `${String(vertical)}px var(--korvel-marge-cellule, ${String(horizontal)}px)`,
  };
}

// A record's id as a text, whatever the stored value.
export const idDe = (enregistrement: ValeursChamps): string => enTexte(enregistrement['id']);
