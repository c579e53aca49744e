// The organisation's identity printed on documents, kept under the settings key "structure".
import { paysParCode, type Pays } from './pays';

export interface StructureOrganisme {
  nomOrganisme: string;
  niveaux: string[];
  paysCode: string;
  devise: string;
  mentionsDroite: string;
  villeSignature: string;
  signataireTitre: string;
  signataireNom: string;
  signataireFonction: string;
  afficherLogo: boolean;
  apposerSignature: boolean;
  apposerCachet: boolean;
  logoDataUrl?: string;
  signatureDataUrl?: string;
  cachetDataUrl?: string;
}

export const NOM_ORGANISME_DEFAUT = 'Mon Entreprise';
export const VILLE_SIGNATURE_DEFAUT = 'Brazzaville';
export const FONCTION_SIGNATAIRE_DEFAUT = 'Le Responsable';

// The fields a country decides: the currency shown after amounts and the letterhead's right block.
export function champsPays(p: Pays): Pick<StructureOrganisme, 'paysCode' | 'devise' | 'mentionsDroite'> {
  return {
    paysCode: p.code,
    devise: p.deviseAffichee,
    mentionsDroite: `${p.nom}\nDevise : ${p.deviseAffichee} (${p.devise})`,
  };
}

export function structureParDefaut(): StructureOrganisme {
  return {
    nomOrganisme: NOM_ORGANISME_DEFAUT,
    niveaux: [],
    ...champsPays(paysParCode('CG')),
    villeSignature: VILLE_SIGNATURE_DEFAUT,
    signataireTitre: '',
    signataireNom: '',
    signataireFonction: FONCTION_SIGNATAIRE_DEFAUT,
    afficherLogo: false,
    apposerSignature: false,
    apposerCachet: false,
  };
}
