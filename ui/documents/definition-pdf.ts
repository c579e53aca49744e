// A document definition laid out as the PDF writer's declarative page description.
import type { Column, Content, CustomTableLayout, TDocumentDefinitions } from 'pdfmake/interfaces';
import type { DefinitionDocument, PaireFiche } from './definition';
import { bandePdf, GRAS, sectionsPdf, signaturePdf, sommeEnLettresPdf } from './blocs-pdf';
import {
  ARDOISE,
  ARDOISE_FONCE,
  BLEU,
  BORDURE_CLAIRE,
  ENCRE,
  FOND_CLAIR,
  FOND_MONTANT,
  GRIS_PIED,
  OR,
} from './couleurs';
import { constantesPage, libelleCourtOrientation } from './pages';
import { tableauPdf } from './tableau-pdf';
import { aUnTableau, lignesMentions, lignesOrganisme, logoMontre } from './textes-document';

export const POLICE_DOCUMENTS = 'Roboto';
const HAUTEUR_BANDE_PT = 5;
const LARGEUR_LOGO_PT = 108;
const ECART_PAIRES_PT = 8;

export const textePiedPdf = (document: DefinitionDocument, page: number, pages: number): string =>
  `${libelleCourtOrientation(document.orientation)} · Page ${page} sur ${pages}`;

function entete(document: DefinitionDocument): Content {
  const logo = logoMontre(document.structure);
  return {
    columnGap: 10,
    margin: [0, 0, 0, 10],
    columns: [
      { width: '*', stack: lignesOrganisme(document.structure), fontSize: 9.5, ...GRAS, color: BLEU },
      logo
        ? { width: LARGEUR_LOGO_PT, image: logo, fit: [96, 54], alignment: 'center' }
        : { width: LARGEUR_LOGO_PT, text: '' },
      { width: '*', stack: lignesMentions(document), fontSize: 8.5, color: ARDOISE_FONCE, alignment: 'right' },
    ],
  };
}

function doubleFilet(largeur: number): Content {
  return {
    canvas: [
      { type: 'line', x1: 0, y1: 0, x2: largeur, y2: 0, lineWidth: 1.5, lineColor: BLEU },
      { type: 'line', x1: 0, y1: 3, x2: largeur, y2: 3, lineWidth: 0.8, lineColor: OR },
    ],
    margin: [0, 0, 0, 14],
  };
}

const cadrePaire = (retraitX: number): CustomTableLayout => ({
  hLineWidth: () => 0.65,
  vLineWidth: () => 0.65,
  hLineColor: () => BORDURE_CLAIRE,
  vLineColor: () => BORDURE_CLAIRE,
  paddingLeft: () => retraitX,
  paddingRight: () => retraitX,
  paddingTop: () => 5,
  paddingBottom: () => 5,
});

const libellePaire = (paire: PaireFiche): Content => ({
  text: paire.libelle.toUpperCase(),
  fontSize: 7.5,
  ...GRAS,
  color: ARDOISE,
  margin: [0, 0, 0, 2],
});

function boitePaire(paire: PaireFiche): Content {
  const montant = paire.estMontant === true;
  const valeur: Content = montant
    ? { text: paire.valeur, fontSize: 9.5, ...GRAS, color: BLEU, alignment: 'right' }
    : { text: paire.valeur, fontSize: 9.5, color: ENCRE };
  return {
    table: {
      widths: ['*'],
      body: [[{ stack: [libellePaire(paire), valeur], fillColor: montant ? FOND_MONTANT : FOND_CLAIR }]],
    },
    layout: cadrePaire(6),
  };
}

function pairePleineLargeur(paire: PaireFiche): Content {
  return {
    table: {
      widths: ['*'],
      body: [
        [{ stack: [libellePaire(paire), { text: paire.valeur, fontSize: 9.2, color: ENCRE }], fillColor: FOND_CLAIR }],
      ],
    },
    layout: cadrePaire(7),
    margin: [0, 0, 0, 6],
  };
}

/** Boxes two (portrait) or three (landscape) to a row; a full-width pair ends the row and stands alone. */
function pairesPdf(paires: readonly PaireFiche[], parRangee: number): Content[] {
  const blocs: Content[] = [];
  let rangee: PaireFiche[] = [];
  const fermerRangee = () => {
    if (rangee.length === 0) return;
    const colonnes: Column[] = rangee.map((paire) => ({ width: '*', stack: [boitePaire(paire)] }));
    while (colonnes.length < parRangee) colonnes.push({ width: '*', text: '' });
    blocs.push({ columns: colonnes, columnGap: ECART_PAIRES_PT, margin: [0, 0, 0, 6] });
    rangee = [];
  };
  for (const paire of paires) {
    if (paire.pleineLargeur === true) {
      fermerRangee();
      blocs.push(pairePleineLargeur(paire));
      continue;
    }
    rangee.push(paire);
    if (rangee.length === parRangee) fermerRangee();
  }
  fermerRangee();
  return blocs;
}

export function definitionPdf(document: DefinitionDocument): TDocumentDefinitions {
  const orientation = document.orientation ?? 'portrait';
  const page = constantesPage(orientation);
  const largeur = page.largeurUtilePt;
  const contenu: Content[] = [bandePdf(largeur, HAUTEUR_BANDE_PT, 10), entete(document), doubleFilet(largeur)];
  contenu.push({
    text: document.titre.toUpperCase(),
    style: 'titre',
    alignment: 'center',
    margin: [0, 0, 0, document.sousTitre ? 4 : 12],
  });
  if (document.sousTitre) {
    contenu.push({
      text: document.sousTitre,
      fontSize: 8.5,
      color: ARDOISE,
      alignment: 'center',
      margin: [0, 0, 0, 12],
    });
  }
  contenu.push(...pairesPdf(document.pairesFiche ?? [], orientation === 'landscape' ? 3 : 2));
  if (aUnTableau(document)) contenu.push(tableauPdf(document, orientation));
  contenu.push(...sectionsPdf(document));
  if (document.mentionSommeEnLettres) contenu.push(sommeEnLettresPdf(document.mentionSommeEnLettres));
  if (document.signable === true) contenu.push(signaturePdf(document));
  return {
    pageSize: 'A4',
    pageOrientation: orientation,
    pageMargins: [page.margePt, page.margePt, page.margePt, page.margeBasPt],
    defaultStyle: { font: POLICE_DOCUMENTS, fontSize: page.taillePolicePt, color: ENCRE },
    styles: { titre: { fontSize: 13.5, ...GRAS, color: ENCRE } },
    footer: (pageCourante, pages) => ({
      margin: [page.margePt, 8, page.margePt, 16],
      columns: [
        { width: '*', text: '' },
        {
          width: 'auto',
          text: textePiedPdf(document, pageCourante, pages),
          alignment: 'right',
          fontSize: 7.5,
          color: GRIS_PIED,
        },
      ],
    }),
    content: contenu,
  };
}
