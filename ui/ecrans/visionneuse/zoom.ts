// The preview's zoom: fitted to the stage's width (the default) or to a whole page, or set by
// hand in steps; always between 20 % and 200 %.

export type ModeZoom = 'width' | 'page' | 'manual';

export const ZOOM_MIN = 0.2;
export const ZOOM_MAX = 2;
export const PAS_ZOOM = 0.12;
// Room kept around the sheet inside the stage, and the least room a fit may count on.
const MARGE_SCENE_PX = 20;
const SCENE_MIN_PX = 240;
// Smaller moves are layout noise (a scroll bar coming and going) and would make the sheet shiver.
const ECART_SIGNIFICATIF = 0.004;

export interface Dimensions {
  readonly largeur: number;
  readonly hauteur: number;
}

const borner = (zoom: number) => Math.min(ZOOM_MAX, Math.max(ZOOM_MIN, zoom));
const arrondir = (zoom: number) => Math.round(zoom * 1000) / 1000;

/** The fitted zoom of a mode; the sheet's height is the drawn content's when that is taller. */
export function zoomAjuste(mode: 'width' | 'page', scene: Dimensions, feuille: Dimensions): number {
  const enLargeur = Math.max(SCENE_MIN_PX, scene.largeur - MARGE_SCENE_PX) / feuille.largeur;
  const zoom =
    mode === 'width'
      ? Math.min(1, enLargeur)
      : Math.min(1, enLargeur, Math.max(SCENE_MIN_PX, scene.hauteur - MARGE_SCENE_PX) / feuille.hauteur);
  return borner(zoom);
}

export const zoomPas = (zoom: number, sens: 1 | -1): number => borner(arrondir(zoom + sens * PAS_ZOOM));

/** The zoom to keep: the new one only when it moved enough to be seen. */
export const zoomRetenu = (actuel: number, nouveau: number): number =>
  Math.abs(nouveau - actuel) > ECART_SIGNIFICATIF ? nouveau : actuel;

export const texteZoom = (zoom: number): string => `${Math.round(zoom * 100)} %`;
