// The A4 page in its two orientations: sizes, margins and the limits that decide how many
// columns, fields and rows a document may carry.
import { ORIENTATIONS } from '../core/commun/orientation';
import type { Orientation, TypeDocument } from './definition';

export interface ConstantesPage {
  /** A4 in points. */
  readonly largeurPt: number;
  readonly hauteurPt: number;
  /** Width of the PDF's content between the side margins. */
  readonly largeurUtilePt: number;
  /** PDF margin on the left, top and right; the bottom one is `margeBasPt`. */
  readonly margePt: number;
  readonly margeBasPt: number;
  /** Margin of the printed page. */
  readonly margeCssMm: number;
  readonly maxColonnes: number;
  readonly maxChampsVierge: number;
  readonly taillePolicePt: number;
  /** The preview sheet: A4 at 96 px per inch. */
  readonly largeurApercuPx: number;
  readonly hauteurApercuPx: number;
  readonly lignesParPageApercu: number;
  readonly lignesVierge: number;
  readonly nom: string;
  readonly nomCourt: string;
}

const A4_GRAND_COTE_PT = 841.89;
const A4_PETIT_COTE_PT = 595.28;
const A4_GRAND_COTE_PX = 1123;
const A4_PETIT_COTE_PX = 794;
const MARGE_PT = 28;
const MARGE_BAS_PT = 42;

const CONSTANTES: Readonly<Record<Orientation, ConstantesPage>> = {
  portrait: {
    largeurPt: A4_PETIT_COTE_PT,
    hauteurPt: A4_GRAND_COTE_PT,
    largeurUtilePt: 539,
    margePt: MARGE_PT,
    margeBasPt: MARGE_BAS_PT,
    margeCssMm: 12,
    maxColonnes: 6,
    maxChampsVierge: 5,
    taillePolicePt: 9,
    largeurApercuPx: A4_PETIT_COTE_PX,
    hauteurApercuPx: A4_GRAND_COTE_PX,
    lignesParPageApercu: 18,
    lignesVierge: 12,
    nom: 'Portrait (A4 vertical)',
    nomCourt: 'A4 Portrait',
  },
  landscape: {
    largeurPt: A4_GRAND_COTE_PT,
    hauteurPt: A4_PETIT_COTE_PT,
    largeurUtilePt: 786,
    margePt: MARGE_PT,
    margeBasPt: MARGE_BAS_PT,
    margeCssMm: 10,
    maxColonnes: 9,
    maxChampsVierge: 8,
    taillePolicePt: 8.5,
    largeurApercuPx: A4_GRAND_COTE_PX,
    hauteurApercuPx: A4_PETIT_COTE_PX,
    lignesParPageApercu: 12,
    lignesVierge: 10,
    nom: 'Paysage (A4 horizontal)',
    nomCourt: 'A4 Paysage',
  },
};

export const estOrientation = (valeur: unknown): valeur is Orientation => ORIENTATIONS.includes(valeur as Orientation);

export const constantesPage = (orientation: Orientation = 'portrait'): ConstantesPage => CONSTANTES[orientation];

export const libelleOrientation = (orientation: Orientation = 'portrait'): string => CONSTANTES[orientation].nom;

export const libelleCourtOrientation = (orientation: Orientation = 'portrait'): string =>
  CONSTANTES[orientation].nomCourt;

/** Lists and blank sheets are wide tables; everything else reads best upright. */
export const orientationRecommandee = (type: TypeDocument): Orientation =>
  type === 'liste' || type === 'vierge' ? 'landscape' : 'portrait';
