import type { DefinitionChamp } from '../modules/types';
import { champKilometrage, champMonetaire, champPourcentage } from './classement';
import { formaterEntierEspace, formaterMontant, formaterNombreFrancais, lireNombreAffiche } from './nombres';
import { enTexte } from './texte';

// The one way a stored value is shown in lists, record views, documents and text summaries.

export const TEXTE_VIDE = '—';
const DECIMALES_POURCENTAGE = 2;
const DECIMALES_DECIMAL = 2;

export type ChampFormate = Pick<Partial<DefinitionChamp>, 'cle' | 'libelle' | 'type'> | null | undefined;

export function formaterValeur(champ: ChampFormate, valeur: unknown, devise: unknown): string {
  const cle = champ?.cle;
  const libelle = champ?.libelle;
  const type = champ?.type;
  if (champMonetaire(cle, type)) return formaterMontant(lireNombreAffiche(valeur), devise);
  const texte = enTexte(valeur).trim();
  if (texte === '') return TEXTE_VIDE;
  const nombre = lireNombreAffiche(valeur);
  if (Number.isFinite(nombre)) {
    if (champKilometrage(cle, libelle)) return `${formaterEntierEspace(Math.round(nombre))} km`;
    if (champPourcentage(cle, libelle, type)) return `${formaterNombreFrancais(nombre, DECIMALES_POURCENTAGE)} %`;
    if (type === 'entier') return formaterNombreFrancais(nombre, 0);
    if (type === 'decimal') return formaterNombreFrancais(nombre, DECIMALES_DECIMAL);
  }
  return texte;
}
