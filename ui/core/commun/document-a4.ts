// The description of a printable A4 output, as the journal, the guide and the other screens hand
// it to the document viewer: member names are the ones the viewer, the PDF writer and the print
// path read. Only what these screens use is listed here.
import type { Structure } from '../parametres/structure';
import type { Orientation } from './orientation';

export type AlignementColonne = 'left' | 'center' | 'right';

export interface SectionDocument {
  titre: string;
  paragraphes?: string[];
  points?: string[];
}

export interface DocumentA4 {
  titre: string;
  sousTitre?: string;
  reference?: string;
  // "JJ/MM/AAAA".
  dateDocument?: string;
  structure: Structure;
  entetes?: string[];
  lignes?: string[][];
  ligneTotaux?: string[];
  alignements?: AlignementColonne[];
  sections?: SectionDocument[];
  signable: boolean;
  orientation: Orientation;
}

// What a screen hands over to open the viewer or print: the definition, and the PDF file name for
// the orientation finally chosen in the viewer.
export interface DocumentAOuvrir {
  document: DocumentA4;
  nomFichierPdf: (orientation: Orientation) => string;
}
