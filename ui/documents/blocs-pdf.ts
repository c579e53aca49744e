// The closing blocks of a PDF document: text sections, the sum in words and the signature block.
import type { Content, CustomTableLayout, Style } from 'pdfmake/interfaces';
import type { DefinitionDocument, SectionDocument } from './definition';
import {
  BLEU,
  BORDURE_CLAIRE,
  ENCRE,
  FOND_CLAIR,
  FOND_JURIDIQUE,
  FOND_MONTANT,
  GRIS_DISCRET,
  GRIS_PIED,
  ARDOISE,
  OR,
  PART_BLEUE_BANDE,
} from './couleurs';
import {
  cachetMontre,
  fonctionSignataire,
  INTRO_SOMME_EN_LETTRES,
  nomSignataire,
  signatureMontree,
  TEXTE_SIGNATURE_IMPORTEE,
  TEXTE_SIGNATURE_VIDE,
  texteFaitA,
} from './textes-document';

// Spread into a text rather than written as `bold: true`, which the writer's types would match
// against the string method of that name.
export const GRAS: Style = { bold: true };

const LARGEUR_SIGNATURE_PT = 240;
// Two of these around the images centre them in the signature column.
const ESPACE_SOUPLE = { width: '*' as const, text: '' };

/** A one-cell table: the PDF's way of drawing a filled, framed box. */
export function boite(
  contenu: Content,
  options: { fond: string; bordure: string; trait: number; retraitX: number; retraitY: number },
): Content {
  const disposition: CustomTableLayout = {
    hLineWidth: () => options.trait,
    vLineWidth: () => options.trait,
    hLineColor: () => options.bordure,
    vLineColor: () => options.bordure,
    paddingLeft: () => options.retraitX,
    paddingRight: () => options.retraitX,
    paddingTop: () => options.retraitY,
    paddingBottom: () => options.retraitY,
  };
  return { table: { widths: ['*'], body: [[{ stack: [contenu], fillColor: options.fond }]] }, layout: disposition };
}

function sectionPdf(section: SectionDocument): Content {
  const contenu: Content[] = [];
  if (section.titre) contenu.push({ text: section.titre, fontSize: 10.5, ...GRAS, color: BLEU, margin: [0, 0, 0, 4] });
  for (const paragraphe of section.paragraphes ?? []) {
    contenu.push({ text: paragraphe, fontSize: 9, lineHeight: 1.35, margin: [0, 0, 0, 4] });
  }
  if ((section.points?.length ?? 0) > 0) {
    contenu.push({ ul: [...(section.points ?? [])], fontSize: 8.8, lineHeight: 1.3, margin: [8, 2, 0, 4] });
  }
  const bloc: Content = section.encadre
    ? boite(contenu, {
        fond: section.encadre === 'juridique' ? FOND_JURIDIQUE : FOND_CLAIR,
        bordure: section.encadre === 'juridique' ? OR : BORDURE_CLAIRE,
        trait: 0.75,
        retraitX: 8,
        retraitY: 6,
      })
    : { stack: contenu };
  return { stack: [bloc], margin: [0, 3, 0, 7] };
}

export const sectionsPdf = (document: DefinitionDocument): Content[] => (document.sections ?? []).map(sectionPdf);

export function sommeEnLettresPdf(mention: string): Content {
  return {
    stack: [
      boite(
        {
          text: [
            { text: `${INTRO_SOMME_EN_LETTRES} `, ...GRAS, color: BLEU },
            { text: `${mention}.`, ...GRAS, color: ENCRE },
          ],
          fontSize: 9.2,
        },
        { fond: FOND_MONTANT, bordure: BLEU, trait: 0.8, retraitX: 8, retraitY: 6 },
      ),
    ],
    margin: [0, 6, 0, 6],
  };
}

export function signaturePdf(document: DefinitionDocument): Content {
  const { structure } = document;
  const signature = signatureMontree(structure);
  const cachet = cachetMontre(structure);
  const images: Content[] = [];
  if (signature) images.push({ image: signature, fit: [105, 64] });
  if (cachet) images.push({ image: cachet, fit: [72, 72] });
  const nom = nomSignataire(structure);
  const colonne: Content[] = [
    { text: texteFaitA(document), fontSize: 8.5, color: ARDOISE, margin: [0, 0, 0, 5] },
    { text: fonctionSignataire(structure), fontSize: 10, ...GRAS, margin: [0, 0, 0, 8] },
    ...(images.length > 0
      ? [
          {
            columns: [
              ESPACE_SOUPLE,
              ...images.map((image) => ({ width: 'auto' as const, stack: [image] })),
              ESPACE_SOUPLE,
            ],
            columnGap: 8,
            margin: [0, 2, 0, 6] as [number, number, number, number],
          },
          {
            text: TEXTE_SIGNATURE_IMPORTEE,
            fontSize: 7,
            italics: true,
            color: GRIS_DISCRET,
            margin: [0, 0, 0, 4] as [number, number, number, number],
          },
        ]
      : [
          {
            text: TEXTE_SIGNATURE_VIDE,
            fontSize: 8,
            color: GRIS_PIED,
            margin: [0, 18, 0, 32] as [number, number, number, number],
          },
        ]),
    ...(nom ? [{ text: nom, fontSize: 10, ...GRAS, color: BLEU }] : []),
  ];
  return {
    unbreakable: true,
    margin: [0, 18, 0, 0],
    columns: [
      { width: '*', text: '' },
      { width: LARGEUR_SIGNATURE_PT, stack: colonne, alignment: 'center' },
    ],
  };
}

// The blue and gold band across the top of every document and title; its height and the room under
// it are each document kind's own.
export function bandePdf(largeur: number, hauteur: number, ecartDessous: number): Content {
  const bleu = Math.round(PART_BLEUE_BANDE * largeur);
  return {
    canvas: [
      { type: 'rect', x: 0, y: 0, w: bleu, h: hauteur, color: BLEU },
      { type: 'rect', x: bleu, y: 0, w: largeur - bleu, h: hauteur, color: OR },
    ],
    margin: [0, 0, 0, ecartDessous],
  };
}
