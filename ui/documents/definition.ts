// The one description of every printable output of the application. A module's record, list and
// blank sheet, the journal, the help guide, the synthesis report, the training documents and the
// certificates are all written as a `DefinitionDocument`; the preview, the PDF writer and the
// printable page each draw it their own way, so a new document needs no drawing code of its own.
import type { Alignement } from '../core/formatage/classement';
import type { Densite, EntreeAlignement } from '../workspace/liste/alignement';

import type { Orientation } from '../core/commun/orientation';

export type { Orientation };

/** What kind of document is drawn; each kind remembers its own orientation. */
export type TypeDocument = 'fiche' | 'liste' | 'vierge' | 'contrat';

/** A "JJ/MM/AAAA" text. */
export type DateDocument = string;

/**
 * The organisation data the letterhead and the signature block use: a subset of the structure
 * settings record, so that any holder of those settings can be passed as it is.
 */
export interface StructureDocument {
  readonly nomOrganisme: string;
  /** Further letterhead lines under the name. */
  readonly niveaux?: readonly string[];
  /** Multi-line text of the letterhead's right column. */
  readonly mentionsDroite?: string;
  readonly afficherLogo?: boolean;
  readonly logoDataUrl?: string;
  readonly villeSignature?: string;
  readonly signataireTitre?: string;
  readonly signataireNom?: string;
  readonly signataireFonction?: string;
  readonly apposerSignature?: boolean;
  readonly signatureDataUrl?: string;
  readonly apposerCachet?: boolean;
  readonly cachetDataUrl?: string;
  /** Currency code used for amounts and the sum in words ("FCFA" when absent). */
  readonly devise?: string;
}

/** One label/value box of a record document. */
export interface PaireFiche {
  readonly libelle: string;
  readonly valeur: string;
  /** Drawn in the amount style: bold, blue, right-aligned. */
  readonly estMontant?: boolean;
  /** Takes a whole row alone. */
  readonly pleineLargeur?: boolean;
}

export type EncadreSection = 'simple' | 'juridique';

export interface SectionDocument {
  readonly titre?: string;
  readonly paragraphes?: readonly string[];
  /** A bulleted list. */
  readonly points?: readonly string[];
  readonly encadre?: EncadreSection;
}

export interface DefinitionDocument {
  /** Drawn in capitals. */
  readonly titre: string;
  readonly sousTitre?: string;
  /** Shown as "Réf. : {reference}" in the letterhead. */
  readonly reference?: string;
  /** Today when absent. */
  readonly dateDocument?: DateDocument;
  readonly structure: StructureDocument;
  readonly pairesFiche?: readonly PaireFiche[];
  /** Column heads; no table when empty or absent. */
  readonly entetes?: readonly string[];
  readonly lignes?: readonly (readonly string[])[];
  readonly ligneTotaux?: readonly string[];
  /** Default horizontal alignment of each column. */
  readonly alignements?: readonly Alignement[];
  /** Alignment of each head cell, one per column. */
  readonly alignementsEntetes?: readonly EntreeAlignement[];
  /** Alignment of each body cell, row by row. */
  readonly alignementsCellules?: readonly (readonly EntreeAlignement[])[];
  /** Default cell padding ("normal" when absent). */
  readonly densiteTableau?: Densite;
  /** The least height of a body row, for sheets filled in by hand. */
  readonly hauteurLigneMm?: number;
  readonly sections?: readonly SectionDocument[];
  /** The amount in words, drawn as "Arrêté le présent document à la somme de : …". */
  readonly mentionSommeEnLettres?: string;
  /** The document ends with the signature block. */
  readonly signable?: boolean;
  /** "portrait" when absent. */
  readonly orientation?: Orientation;
}

export type { Alignement, Densite, EntreeAlignement };
