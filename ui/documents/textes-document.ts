// The texts every drawing of a document shares, so that preview, PDF and printed page agree.
import { dateDuJour } from '../core/formatage/dates';
import type { DefinitionDocument, StructureDocument } from './definition';

export const VILLE_A_REMPLIR = '________';
export const FONCTION_PAR_DEFAUT = 'Le Responsable';
export const TEXTE_SIGNATURE_VIDE = 'Signature et cachet';
export const TEXTE_SIGNATURE_IMPORTEE = 'Signature importée';
export const INTRO_SOMME_EN_LETTRES = 'Arrêté le présent document à la somme de :';

const nonVide = (texte: string | undefined): texte is string => texte !== undefined && texte.trim() !== '';

export const dateAffichee = (document: DefinitionDocument): string => document.dateDocument ?? dateDuJour();

/** The right column of the letterhead, one text per line. */
export function lignesMentions(document: DefinitionDocument): string[] {
  const mentions = (document.structure.mentionsDroite ?? '').split('\n');
  return [
    ...mentions,
    ...(nonVide(document.reference) ? [`Réf. : ${document.reference}`] : []),
    `Date : ${dateAffichee(document)}`,
  ].filter(nonVide);
}

export const lignesOrganisme = (structure: StructureDocument): string[] =>
  [structure.nomOrganisme, ...(structure.niveaux ?? [])].filter(nonVide);

/** An image is drawn only when its flag is on and it is an embedded picture, never an address. */
function imageSiMontree(montrer: boolean | undefined, image: string | undefined): string | undefined {
  return montrer === true && image !== undefined && /^data:image\/(png|jpe?g);base64,/iu.test(image)
    ? image
    : undefined;
}

export const logoMontre = (s: StructureDocument) => imageSiMontree(s.afficherLogo, s.logoDataUrl);
export const signatureMontree = (s: StructureDocument) => imageSiMontree(s.apposerSignature, s.signatureDataUrl);
export const cachetMontre = (s: StructureDocument) => imageSiMontree(s.apposerCachet, s.cachetDataUrl);

export const texteFaitA = (document: DefinitionDocument): string =>
  `Fait à ${nonVide(document.structure.villeSignature) ? document.structure.villeSignature : VILLE_A_REMPLIR}, le ${dateAffichee(document)}`;

export const fonctionSignataire = (structure: StructureDocument): string =>
  nonVide(structure.signataireFonction) ? structure.signataireFonction : FONCTION_PAR_DEFAUT;

/** "{signataireTitre} {signataireNom}", or nothing when neither is set. */
export function nomSignataire(structure: StructureDocument): string | undefined {
  const nom = [structure.signataireTitre, structure.signataireNom].filter(nonVide).join(' ');
  return nom === '' ? undefined : nom;
}

export const aUnTableau = (document: DefinitionDocument): boolean => (document.entetes?.length ?? 0) > 0;
