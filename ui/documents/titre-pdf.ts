// A certificate or the diploma as the PDF writer's page description: one A4 page with the maker's
// letterhead, the learner, the summary table and the maker's signature.
import type { Content, Style, TDocumentDefinitions } from 'pdfmake/interfaces';
import { editeurCertificats } from '../core/identite/editeur';
import { bandePdf, GRAS } from './blocs-pdf';
import { ARDOISE, ARDOISE_FONCE, BLEU, BORDURE_TABLEAU, ENCRE, FOND_CLAIR, GRIS_PIED, OR } from './couleurs';
import { POLICE_DOCUMENTS } from './definition-pdf';
import {
  corpsTitre,
  intituleTitre,
  lignesRecapitulatif,
  mentionsTitre,
  ligneSupport,
  piedTitrePdf,
  texteFaitATitre,
  textePourEditeur,
  type TitreOfficiel,
} from './titre-officiel';

const ITALIQUE: Style = { italics: true };
const MARGES_PT: [number, number, number, number] = [36, 32, 36, 40];
const LARGEUR_UTILE_PT = { portrait: 523, landscape: 770 } as const;
const HAUTEUR_BANDE_PT = 8;
const RETRAIT_PT = 20;
const LARGEUR_SIGNATURE_PT = 270;

function entete(titre: TitreOfficiel): Content {
  const [reference, reussite, delivrance] = mentionsTitre(titre);
  const support = ligneSupport();
  return {
    columns: [
      {
        width: '*',
        stack: [
          { text: editeurCertificats.nom, fontSize: 16, ...GRAS, color: BLEU },
          { text: editeurCertificats.slogan, fontSize: 8.5, ...ITALIQUE, color: ARDOISE },
          ...(support === undefined
            ? []
            : [{ text: support, fontSize: 8.5, color: ARDOISE_FONCE, margin: [0, 3, 0, 0] } satisfies Content]),
        ],
      },
      { width: 130, stack: [{ svg: editeurCertificats.logoSvg, fit: [120, 60], alignment: 'center' }] },
      {
        width: '*',
        alignment: 'right',
        stack: [
          { text: reference, fontSize: 9, ...GRAS },
          { text: reussite, fontSize: 8.5, color: ARDOISE_FONCE },
          { text: delivrance, fontSize: 8.5, color: ARDOISE_FONCE },
        ],
      },
    ],
    margin: [0, 0, 0, 12],
  };
}

const doubleFilet = (largeur: number): Content => ({
  canvas: [
    { type: 'line', x1: 0, y1: 0, x2: largeur, y2: 0, lineWidth: 1.8, lineColor: BLEU },
    { type: 'line', x1: 0, y1: 3, x2: largeur, y2: 3, lineWidth: 0.9, lineColor: OR },
  ],
  margin: [0, 0, 0, 20],
});

const recapitulatif = (titre: TitreOfficiel): Content => ({
  table: {
    widths: ['auto', '*'],
    body: lignesRecapitulatif(titre).map(([libelle, valeur]) => [
      { text: libelle, ...GRAS, fillColor: FOND_CLAIR },
      { text: valeur },
    ]),
  },
  layout: {
    hLineWidth: () => 0.75,
    vLineWidth: () => 0.75,
    hLineColor: () => BORDURE_TABLEAU,
    vLineColor: () => BORDURE_TABLEAU,
    paddingLeft: () => 8,
    paddingRight: () => 8,
    paddingTop: () => 6,
    paddingBottom: () => 6,
  },
  margin: [RETRAIT_PT, 0, RETRAIT_PT, 20],
});

const signature = (titre: TitreOfficiel): Content => ({
  unbreakable: true,
  columns: [
    { width: '*', text: '' },
    {
      width: LARGEUR_SIGNATURE_PT,
      stack: [
        { text: texteFaitATitre(titre), fontSize: 9, color: ARDOISE },
        { text: textePourEditeur(), fontSize: 8.5, ...GRAS, color: BLEU },
        { text: editeurCertificats.signataireTitre, fontSize: 12, ...GRAS, margin: [0, 0, 0, 8] },
        {
          columns: [
            { width: 118, stack: [{ svg: editeurCertificats.signatureSvg, fit: [118, 76] }] },
            { width: 94, stack: [{ svg: editeurCertificats.cachetSvg, fit: [94, 94] }] },
          ],
          columnGap: 10,
          margin: [0, 0, 0, 8],
        },
        {
          canvas: [{ type: 'line', x1: 20, y1: 0, x2: 250, y2: 0, lineWidth: 1.2, lineColor: OR }],
          margin: [0, 0, 0, 6],
        },
        { text: editeurCertificats.signataireNom, fontSize: 11.5, ...GRAS, color: BLEU },
      ],
    },
  ],
});

export function definitionTitre(titre: TitreOfficiel): TDocumentDefinitions {
  const largeur = LARGEUR_UTILE_PT[titre.orientation];
  return {
    pageSize: 'A4',
    pageOrientation: titre.orientation,
    pageMargins: MARGES_PT,
    defaultStyle: { font: POLICE_DOCUMENTS, fontSize: 10, color: ENCRE },
    info: { title: intituleTitre(titre), author: editeurCertificats.nom },
    footer: (page, pages) => ({
      margin: [36, 8, 36, 14],
      fontSize: 7.5,
      color: GRIS_PIED,
      columns: [
        { width: '*', text: piedTitrePdf() },
        { width: 'auto', text: `Réf. ${titre.reference} · Page ${page} sur ${pages}`, alignment: 'right' },
      ],
    }),
    content: [
      bandePdf(largeur, HAUTEUR_BANDE_PT, 14),
      entete(titre),
      doubleFilet(largeur),
      { text: intituleTitre(titre), fontSize: 17, ...GRAS, color: BLEU, alignment: 'center', margin: [0, 0, 0, 10] },
      { text: 'Décerné à', fontSize: 11, color: GRIS_PIED, alignment: 'center', margin: [0, 0, 0, 4] },
      { text: titre.apprenant, fontSize: 20, ...GRAS, color: ENCRE, alignment: 'center', margin: [0, 0, 0, 14] },
      {
        text: corpsTitre(titre, 'pdf'),
        fontSize: 11.5,
        lineHeight: 1.5,
        alignment: 'center',
        margin: [RETRAIT_PT, 0, RETRAIT_PT, 18],
      },
      recapitulatif(titre),
      signature(titre),
    ],
  };
}
