// The table of a document in the PDF: equal columns across the usable width, a head row repeated
// on every page, rows never split, alignments and densities per cell, and the totals line.
import type { Content, ContentText, CustomTableLayout, TableCell } from 'pdfmake/interfaces';
import type { Alignement, DefinitionDocument, Densite, EntreeAlignement, Orientation } from './definition';
import { GRAS } from './blocs-pdf';
import { BLANC, BLEU, BORDURE_TABLEAU, FOND_CLAIR, FOND_TOTAUX, GRIS_DISCRET } from './couleurs';
import { texteSecable } from './mots-longs-pdf';
import { constantesPage } from './pages';

const RETRAIT_HORIZONTAL_PAYSAGE: Readonly<Record<Densite, number>> = { compact: 3.5, normal: 5, confort: 7.5 };
const RETRAIT_VERTICAL: Readonly<Record<Densite, number>> = { compact: 3, normal: 4.8, confort: 7.2 };
// Room added around a text to push it to the top, middle or bottom of its row.
const JEU_VERTICAL: Readonly<Record<Densite, number>> = { compact: 1.5, normal: 2.5, confort: 4 };
const RETRAIT_MIN = 3.5;
const ECART_PORTRAIT = 0.5;
const TRAIT_FORT = 0.9;
const TRAIT_FIN = 0.65;
const POINTS_PAR_MM = 72 / 25.4;

/** Text size of the table: smaller when many columns share the page. */
export function taillePoliceTableau(orientation: Orientation, colonnes: number): number {
  if (orientation === 'landscape') return colonnes >= 8 ? 8 : 8.5;
  return colonnes >= 6 ? 8.2 : 9;
}

export function retraitHorizontal(orientation: Orientation, densite: Densite): number {
  const paysage = RETRAIT_HORIZONTAL_PAYSAGE[densite];
  return orientation === 'landscape' ? paysage : Math.max(RETRAIT_MIN, paysage - ECART_PORTRAIT);
}

/** Top and bottom room of a cell's text for its vertical position. */
export function margesVerticales(entree: EntreeAlignement | undefined, densite: Densite): [number, number] {
  const l = JEU_VERTICAL[entree?.pad ?? densite];
  switch (entree?.v) {
    case 'top':
      return [0, 2 * l];
    case 'bottom':
      return [2 * l, 0];
    default:
      return (entree?.pad ?? densite) === 'confort' ? [l, l] : [0, 0];
  }
}

/** Room for the text of one of `colonnes` equal columns, inside its padding and rules. */
export function largeurTexteColonnePt(orientation: Orientation, densite: Densite, colonnes: number): number {
  return (
    constantesPage(orientation).largeurUtilePt / colonnes - 2 * retraitHorizontal(orientation, densite) - TRAIT_FORT
  );
}

interface Gabarit {
  readonly largeurPt: number;
  readonly taillePt: number;
  readonly densite: Densite;
}

function cellule(
  texte: string,
  entree: EntreeAlignement | undefined,
  defaut: Alignement | undefined,
  gabarit: Gabarit,
): ContentText {
  const [haut, bas] = margesVerticales(entree, gabarit.densite);
  return {
    text: texteSecable(texte, gabarit.largeurPt, gabarit.taillePt),
    alignment: entree?.h ?? defaut ?? 'left',
    margin: [0, haut, 0, bas],
  };
}

function disposition(
  nombreLignes: number,
  nombreColonnes: number,
  orientation: Orientation,
  densite: Densite,
): CustomTableLayout {
  const horizontal = retraitHorizontal(orientation, densite);
  const vertical = RETRAIT_VERTICAL[densite];
  const bordHorizontal = (i: number) => i === 0 || i === 1 || i === nombreLignes;
  const bordVertical = (i: number) => i === 0 || i === nombreColonnes;
  return {
    hLineWidth: (i) => (bordHorizontal(i) ? TRAIT_FORT : TRAIT_FIN),
    vLineWidth: (i) => (bordVertical(i) ? TRAIT_FORT : TRAIT_FIN),
    hLineColor: (i) => (i === 0 || i === nombreLignes ? GRIS_DISCRET : BORDURE_TABLEAU),
    vLineColor: (i) => (bordVertical(i) ? GRIS_DISCRET : BORDURE_TABLEAU),
    paddingLeft: () => horizontal,
    paddingRight: () => horizontal,
    paddingTop: () => vertical,
    paddingBottom: () => vertical,
    fillColor: (ligne) => (ligne > 0 && ligne % 2 === 0 ? FOND_CLAIR : null),
  };
}

// The writer's heights count the row's inner height: the cell padding comes on top of it.
function hauteursLignes(hauteurMm: number, lignes: number): (rang: number) => number | 'auto' {
  return (rang) => (rang === 0 || rang > lignes ? 'auto' : hauteurMm * POINTS_PAR_MM);
}

export function tableauPdf(document: DefinitionDocument, orientation: Orientation): Content {
  const entetes = document.entetes ?? [];
  const densite = document.densiteTableau ?? 'normal';
  const alignements = document.alignements ?? [];
  const taillePt = taillePoliceTableau(orientation, entetes.length);
  const gabarit: Gabarit = {
    largeurPt: largeurTexteColonnePt(orientation, densite, entetes.length),
    taillePt,
    densite,
  };
  const tete = entetes.map((texte, i) => ({
    ...cellule(texte, document.alignementsEntetes?.[i], alignements[i], gabarit),
    ...GRAS,
    color: BLANC,
    fillColor: BLEU,
  }));
  const corps = (document.lignes ?? []).map((ligne, l) =>
    entetes.map((_, i) => cellule(ligne[i] ?? '', document.alignementsCellules?.[l]?.[i], alignements[i], gabarit)),
  );
  const totaux = document.ligneTotaux
    ? [
        entetes.map((_, i) => ({
          text: texteSecable(document.ligneTotaux?.[i] ?? '', gabarit.largeurPt, taillePt),
          alignment: alignements[i] ?? 'left',
          ...GRAS,
          fillColor: FOND_TOTAUX,
        })),
      ]
    : [];
  const body: TableCell[][] = [tete, ...corps, ...totaux];
  return {
    table: {
      headerRows: 1,
      dontBreakRows: true,
      widths: entetes.map(() => '*'),
      ...(document.hauteurLigneMm === undefined
        ? {}
        : { heights: hauteursLignes(document.hauteurLigneMm, (document.lignes ?? []).length) }),
      body,
    },
    layout: disposition(body.length, entetes.length, orientation, densite),
    fontSize: taillePt,
    margin: [0, 8, 0, 0],
  };
}
