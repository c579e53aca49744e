import {
  ecrireNombreBrut,
  formaterEntierEspace,
  nombreExact,
  formaterNombreFrancais,
  sansEspacesVirguleEnPoint,
  versNombre,
} from './nombres';

const DECIMALES_AFFICHEES = 4;

export type TypeNumerique = 'entier' | 'decimal' | 'montant';

/**
 * Reads a numeric input on every keystroke. Amounts and whole numbers keep only digits and the
 * minus sign, so a pasted "12 500 FCFA" reads 12500 and a stray comma cannot make a decimal.
 * A figure that no stored number would keep exactly comes back as its kept text, for the form to
 * refuse: it is never rounded to a number the user did not type.
 */
export function lireNombreSaisi(texte: unknown, decimal: unknown): number | string {
  const sansEspaces = sansEspacesVirguleEnPoint(texte);
  const garde = decimal === true ? sansEspaces.replace(/[^\d.-]/g, '') : sansEspaces.replace(/[^\d-]/g, '');
  if (garde === '' || garde === '-' || garde === '.' || garde === '-.') return '';
  const nombre = Number(garde);
  if (Number.isNaN(nombre)) return '';
  return nombreExact(garde) ? nombre : garde;
}

/**
 * The text of a numeric input: grouped while it waits, plain while the user edits it. Whole-number
 * inputs show the integer part in both states, since reading "1500,7" back in an amount would give 15007.
 */
export function afficherNombreSaisi(valeur: unknown, type: unknown, enEdition: unknown): string {
  const nombre = versNombre(valeur);
  if (!Number.isFinite(nombre)) return '';
  if (type === 'decimal') {
    return enEdition === true ? ecrireNombreBrut(nombre) : formaterNombreFrancais(nombre, DECIMALES_AFFICHEES);
  }
  const entier = Math.trunc(nombre);
  return enEdition === true ? ecrireNombreBrut(entier) : formaterEntierEspace(entier);
}
