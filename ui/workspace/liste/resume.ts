import type { DefinitionModule, ValeursChamps } from '../../core/modules/types';
import { formaterMontant } from '../../core/formatage/nombres';

// The figures above the list and the count line under the module's name.

export interface CarteIndicateur {
  readonly libelle: string;
  readonly valeur: string;
}

const estExemple = (enregistrement: ValeursChamps) => enregistrement['est_exemple'] === true;

// Example records only stand in while the module has no real record: once one exists they would
// distort the totals, so they are left out of the figures (but stay in the list).
export function baseIndicateurs<T extends ValeursChamps>(affiches: readonly T[]): readonly T[] {
  const reels = affiches.filter((enregistrement) => !estExemple(enregistrement));
  return reels.length === 0 ? affiches : reels;
}

export function cartesIndicateurs(
  module: DefinitionModule,
  affiches: readonly ValeursChamps[],
  devise: string,
): CarteIndicateur[] {
  const base = baseIndicateurs(affiches);
  return module.indicateurs.map((indicateur) => {
    const valeur = indicateur.formule(base);
    const texte = indicateur.estMontant
      ? formaterMontant(valeur, devise)
      : `${String(valeur)}${indicateur.unite ? ` ${indicateur.unite}` : ''}`;
    return { libelle: indicateur.libelle, valeur: texte };
  });
}

export function ligneCompte(affiches: readonly ValeursChamps[], peutEcrire: boolean): string {
  const nombre = affiches.length;
  const exemplesSeuls = nombre > 0 && affiches.every(estExemple);
  return (
    `${String(nombre)} ${nombre > 1 ? 'éléments' : 'élément'}` +
    (exemplesSeuls ? ' (exemples)' : '') +
    (peutEcrire ? '' : ' · Lecture seule')
  );
}
