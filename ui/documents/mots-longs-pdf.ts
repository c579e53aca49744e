// The PDF writer never breaks a word: one word wider than its column widens the whole table until
// the last columns fall off the page. A word that cannot fit its column is handed over as text the
// writer may break anywhere; every other word keeps its normal line breaking.
import type { ContentText } from 'pdfmake/interfaces';

// Advance widths of Roboto (the wider of its regular and medium faces), in hundredths of an em,
// for U+0020 to U+017F; any other character counts as a full em, which only breaks a word earlier.
const PREMIER_CODE = 0x20;
const LARGEURS_CENTIEMES_EM = [
  25, 27, 33, 62, 57, 74, 65, 18, 35, 35, 45, 57, 23, 34, 28, 42, 57, 57, 57, 57, 57, 57, 57, 57, 57, 57, 27, 24, 51,
  57, 53, 49, 90, 67, 64, 66, 66, 57, 56, 69, 72, 29, 56, 64, 55, 88, 72, 69, 64, 69, 63, 61, 61, 66, 65, 89, 64, 62,
  61, 28, 42, 28, 43, 46, 33, 55, 57, 53, 57, 54, 36, 57, 56, 26, 26, 53, 26, 88, 56, 58, 57, 57, 36, 52, 34, 56, 50,
  76, 51, 49, 51, 34, 25, 34, 69, 45, 45, 45, 45, 45, 45, 45, 45, 45, 45, 45, 45, 45, 45, 45, 45, 45, 45, 45, 45, 45,
  45, 45, 45, 45, 45, 45, 45, 45, 45, 45, 45, 45, 25, 27, 57, 59, 72, 54, 25, 63, 45, 79, 45, 49, 56, 0, 79, 49, 39, 54,
  37, 37, 33, 60, 49, 29, 26, 37, 46, 49, 74, 78, 80, 49, 67, 67, 67, 67, 67, 67, 94, 66, 57, 57, 57, 57, 29, 29, 29,
  29, 68, 72, 69, 69, 69, 69, 69, 54, 69, 66, 66, 66, 66, 62, 61, 62, 55, 55, 55, 55, 55, 55, 85, 53, 54, 54, 54, 54,
  27, 27, 27, 27, 59, 56, 58, 58, 58, 58, 58, 58, 57, 56, 56, 56, 56, 49, 58, 49, 67, 55, 67, 55, 67, 55, 66, 53, 66,
  53, 66, 53, 66, 53, 66, 64, 68, 62, 57, 54, 57, 54, 57, 54, 57, 54, 57, 54, 69, 57, 69, 57, 69, 57, 69, 57, 72, 56,
  72, 58, 29, 27, 29, 27, 29, 27, 29, 26, 29, 27, 84, 51, 56, 27, 64, 53, 58, 55, 26, 55, 26, 55, 33, 55, 37, 55, 30,
  72, 56, 72, 56, 72, 56, 56, 70, 57, 69, 58, 69, 58, 69, 58, 97, 91, 63, 36, 63, 36, 63, 36, 61, 52, 61, 52, 61, 52,
  61, 52, 61, 34, 61, 36, 61, 34, 66, 56, 66, 56, 66, 56, 66, 56, 66, 56, 66, 56, 89, 76, 62, 49, 62, 61, 51, 61, 51,
  61, 51, 26,
];
const CENTIEMES_EM_INCONNU = 100;
// Kerning and rounding never widen a word by this much.
const MARGE_SURETE = 1.04;

/** Width of a text in points at a size, on the wide side. */
export function largeurTextePt(texte: string, taillePt: number): number {
  let centiemes = 0;
  for (const caractere of texte) {
    const code = caractere.codePointAt(0) ?? 0;
    centiemes += LARGEURS_CENTIEMES_EM[code - PREMIER_CODE] ?? CENTIEMES_EM_INCONNU;
  }
  return (centiemes / 100) * taillePt * MARGE_SURETE;
}

/** The text itself when each of its words fits `largeurPt`; otherwise pieces where only the too-wide words may break. */
export function texteSecable(texte: string, largeurPt: number, taillePt: number): string | ContentText[] {
  const morceaux = texte.split(/(\s+)/u);
  if (morceaux.every((mot) => largeurTextePt(mot, taillePt) <= largeurPt)) return texte;
  const pieces: ContentText[] = [];
  let courant = '';
  for (const mot of morceaux) {
    if (largeurTextePt(mot, taillePt) <= largeurPt) {
      courant += mot;
      continue;
    }
    if (courant) pieces.push({ text: courant });
    pieces.push({ text: mot, wordBreak: 'break-all' });
    courant = '';
  }
  if (courant) pieces.push({ text: courant });
  return pieces;
}
