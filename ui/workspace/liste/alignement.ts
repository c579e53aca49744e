import { CLE_ALIGNEMENT_TABLES } from '../../core/donnees/cles-stockage';
import type { TypeChamp } from '../../core/modules/types';
import { alignementParDefaut, type Alignement } from '../../core/formatage/classement';
import { estObjet } from '../../core/commun/objets';
import { ecrireJson, lireJson, stockageParDefaut, type StockageCles } from '../../core/donnees/stockage-local';

// Per-module alignment of the list's cells, chosen by the user and reused by the list document.
// A cell setting is keyed by record id so that it follows its record whatever the sort.

export const LIGNE_EN_TETE = '__header__';

export type AlignementVertical = 'top' | 'middle' | 'bottom';
export type Densite = 'compact' | 'normal' | 'confort';

export interface EntreeAlignement {
  readonly h?: Alignement;
  readonly v?: AlignementVertical;
  readonly pad?: Densite;
}

export interface PreferencesAlignement {
  readonly densiteGlobale: Densite;
  readonly colonnes: Readonly<Record<string, EntreeAlignement>>;
  readonly cellules: Readonly<Record<string, EntreeAlignement>>;
}

export interface AlignementResolu {
  readonly h: Alignement;
  readonly v: AlignementVertical;
  readonly pad: Densite;
}

const HORIZONTAUX: readonly string[] = ['left', 'center', 'right'];
const VERTICAUX: readonly string[] = ['top', 'middle', 'bottom'];
export const DENSITES: readonly Densite[] = ['compact', 'normal', 'confort'];
const DENSITE_DEFAUT: Densite = 'normal';
const VERTICAL_DEFAUT: AlignementVertical = 'middle';

// Cell padding on screen (vertical, horizontal) in pixels.
export const MARGES_DENSITE: Readonly<Record<Densite, readonly [number, number]>> = {
  compact: [6, 9],
  normal: [10, 12],
  confort: [14, 16],
};

export const preferencesParDefaut = (): PreferencesAlignement => ({
  densiteGlobale: DENSITE_DEFAUT,
  colonnes: {},
  cellules: {},
});

export const cleCellule = (idLigne: string, cle: string) => `${idLigne}::${cle}`;

const estDensite = (valeur: unknown): valeur is Densite => DENSITES.includes(valeur as Densite);

function assainirEntree(valeur: unknown): EntreeAlignement | undefined {
  if (!estObjet(valeur)) return undefined;
  const entree: { h?: Alignement; v?: AlignementVertical; pad?: Densite } = {};
  if (HORIZONTAUX.includes(valeur['h'] as string)) entree.h = valeur['h'] as Alignement;
  if (VERTICAUX.includes(valeur['v'] as string)) entree.v = valeur['v'] as AlignementVertical;
  if (estDensite(valeur['pad'])) entree.pad = valeur['pad'];
  return Object.keys(entree).length > 0 ? entree : undefined;
}

// Built with fromEntries so that a stored key such as "__proto__" stays a plain key.
function assainirTable(valeur: unknown): Record<string, EntreeAlignement> {
  if (!estObjet(valeur)) return {};
  return Object.fromEntries(
    Object.entries(valeur).flatMap(([cle, brut]) => {
      const entree = assainirEntree(brut);
      return entree ? [[cle, entree] as const] : [];
    }),
  );
}

export function assainirPreferences(valeur: unknown): PreferencesAlignement {
  if (!estObjet(valeur)) return preferencesParDefaut();
  return {
    densiteGlobale: estDensite(valeur['densiteGlobale']) ? valeur['densiteGlobale'] : DENSITE_DEFAUT,
    colonnes: assainirTable(valeur['colonnes']),
    cellules: assainirTable(valeur['cellules']),
  };
}

function lireTout(stockage: StockageCles | undefined): Record<string, unknown> {
  const tout = lireJson(CLE_ALIGNEMENT_TABLES, stockage);
  return estObjet(tout) ? tout : {};
}

export function lireAlignementModule(moduleId: string, stockage = stockageParDefaut()): PreferencesAlignement {
  const tout = lireTout(stockage);
  return assainirPreferences(Object.hasOwn(tout, moduleId) ? tout[moduleId] : undefined);
}

export function enregistrerAlignementModule(
  moduleId: string,
  preferences: unknown,
  stockage = stockageParDefaut(),
): PreferencesAlignement {
  const propres = assainirPreferences(preferences);
  ecrireJson(CLE_ALIGNEMENT_TABLES, { ...lireTout(stockage), [moduleId]: propres }, stockage);
  return propres;
}

export function reinitialiserAlignement(moduleId: string, stockage = stockageParDefaut()): PreferencesAlignement {
  return enregistrerAlignementModule(moduleId, preferencesParDefaut(), stockage);
}

const fusionner = (existante: EntreeAlignement | undefined, entree: EntreeAlignement) => ({ ...existante, ...entree });

export function alignerCellule(
  preferences: PreferencesAlignement,
  idLigne: string,
  cle: string,
  entree: EntreeAlignement,
): PreferencesAlignement {
  const cellule = cleCellule(idLigne, cle);
  return {
    ...preferences,
    cellules: { ...preferences.cellules, [cellule]: fusionner(preferences.cellules[cellule], entree) },
  };
}

export function alignerColonne(
  preferences: PreferencesAlignement,
  cle: string,
  entree: EntreeAlignement,
): PreferencesAlignement {
  return { ...preferences, colonnes: { ...preferences.colonnes, [cle]: fusionner(preferences.colonnes[cle], entree) } };
}

export function changerDensite(preferences: PreferencesAlignement, densite: Densite): PreferencesAlignement {
  return { ...preferences, densiteGlobale: densite };
}

export function resoudreAlignement(
  preferences: PreferencesAlignement,
  idLigne: string,
  cle: string,
  type: TypeChamp | undefined,
): AlignementResolu {
  const cellule = Object.hasOwn(preferences.cellules, cleCellule(idLigne, cle))
    ? preferences.cellules[cleCellule(idLigne, cle)]
    : undefined;
  const colonne = Object.hasOwn(preferences.colonnes, cle) ? preferences.colonnes[cle] : undefined;
  return {
    h: cellule?.h ?? colonne?.h ?? alignementParDefaut(cle, type),
    v: cellule?.v ?? colonne?.v ?? VERTICAL_DEFAUT,
    pad: cellule?.pad ?? colonne?.pad ?? preferences.densiteGlobale,
  };
}

export function nombreReglages(preferences: PreferencesAlignement): number {
  return (
    Object.keys(preferences.cellules).length +
    Object.keys(preferences.colonnes).length +
    (preferences.densiteGlobale === DENSITE_DEFAUT ? 0 : 1)
  );
}
