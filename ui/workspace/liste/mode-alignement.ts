import type { DefinitionModule, ValeursChamps } from '../../core/modules/types';
import { champParCle } from '../../core/modules/liste-modules';
import { enTexte } from '../../core/formatage/texte';
import {
  alignerCellule,
  alignerColonne,
  changerDensite,
  LIGNE_EN_TETE,
  type AlignementVertical,
  type Densite,
  type EntreeAlignement,
  type PreferencesAlignement,
} from './alignement';
import type { Alignement } from '../../core/formatage/classement';

// The alignment mode of the wide table: which cell or column the bar's choices apply to.

export type PorteeAlignement = 'cellule' | 'colonne';

export interface CibleAlignement {
  // A record id, or LIGNE_EN_TETE for the head row.
  readonly idLigne: string;
  readonly cle: string;
}

export interface ModeAlignement {
  readonly actif: boolean;
  readonly cible: CibleAlignement | undefined;
  readonly portee: PorteeAlignement;
}

export type ChoixAlignement =
  { readonly h: Alignement } | { readonly v: AlignementVertical } | { readonly pad: Densite };

export const MODE_ALIGNEMENT_INITIAL: ModeAlignement = { actif: false, cible: undefined, portee: 'cellule' };

export const TEXTE_SANS_CIBLE = 'Cliquez sur une cellule du tableau';

// Turning the mode on with nothing targeted picks the first column of the first displayed record.
export function basculerModeAlignement(
  mode: ModeAlignement,
  premiereCellule: CibleAlignement | undefined,
): ModeAlignement {
  if (mode.actif) return { ...mode, actif: false };
  if (mode.cible === undefined && premiereCellule !== undefined) {
    return { actif: true, cible: premiereCellule, portee: 'cellule' };
  }
  return { ...mode, actif: true };
}

// A click on a head cell sorts outside the mode; in the mode (or on a double click, which also
// turns it on) it targets the column. Returns undefined when the click is not the mode's.
export function cliquerEnTete(mode: ModeAlignement, cle: string, double: boolean): ModeAlignement | undefined {
  if (!mode.actif && !double) return undefined;
  return { actif: true, cible: { idLigne: LIGNE_EN_TETE, cle }, portee: 'colonne' };
}

export function cliquerCellule(
  mode: ModeAlignement,
  idLigne: string,
  cle: string,
  double: boolean,
): ModeAlignement | undefined {
  if (!mode.actif && !double) return undefined;
  return { actif: true, cible: { idLigne, cle }, portee: 'cellule' };
}

// New preferences for a choice of the bar, or undefined when the choice needs a target and has none.
export function appliquerChoix(
  preferences: PreferencesAlignement,
  mode: ModeAlignement,
  choix: ChoixAlignement,
): PreferencesAlignement | undefined {
  const { cible } = mode;
  if (cible === undefined) return 'pad' in choix ? changerDensite(preferences, choix.pad) : undefined;
  const entree: EntreeAlignement = choix;
  return mode.portee === 'colonne'
    ? alignerColonne(preferences, cible.cle, entree)
    : alignerCellule(preferences, cible.idLigne, cible.cle, entree);
}

export function libelleCible(
  mode: ModeAlignement,
  module: DefinitionModule,
  affiches: readonly ValeursChamps[],
): string {
  const { cible } = mode;
  if (cible === undefined) return TEXTE_SANS_CIBLE;
  const libelle = champParCle(module, cible.cle)?.libelle ?? cible.cle;
  if (cible.idLigne === LIGNE_EN_TETE) return `En-tête · ${libelle}`;
  const rang = affiches.findIndex((enregistrement) => enTexte(enregistrement['id']) === cible.idLigne);
  return rang < 0 ? TEXTE_SANS_CIBLE : `Ligne ${String(rang + 1)} · ${libelle}`;
}
