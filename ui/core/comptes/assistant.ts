// The first-run wizard's state, its draft kept across a closed window, its checks and the
// structure built from its choices. The PIN is never part of the draft.
import { estObjet } from '../commun/objets';
import { CLE_BROUILLON_ASSISTANT } from '../donnees/cles-stockage';
import { lireJson, ecrireJson, retirerCle, type StockageCles } from '../donnees/stockage-local';
import { CODE_PAYS_DEFAUT } from '../parametres/pays';
import { choisirPays, structureParDefaut, type Structure } from '../parametres/structure';
import { estPinValide } from './secrets';

export type EtapeAssistant = 1 | 2;

export interface BrouillonAssistant {
  etape: EtapeAssistant;
  identifiant: string;
  paysCode: string;
  nomStructure: string;
  villeSignature: string;
  signataireNom: string;
  signataireFonction: string;
}

export const MESSAGE_IDENTIFIANT_OBLIGATOIRE = "L'identifiant Propriétaire est obligatoire.";
export const MESSAGE_PIN_SIX_CHIFFRES = 'Le code PIN doit comporter exactement 6 chiffres.';

export function brouillonInitial(): BrouillonAssistant {
  return {
    etape: 1,
    identifiant: 'proprietaire',
    paysCode: CODE_PAYS_DEFAUT,
    nomStructure: '',
    villeSignature: structureParDefaut.villeSignature,
    signataireNom: '',
    signataireFonction: 'Le Directeur',
  };
}

const CHAMPS_TEXTE = [
  'identifiant',
  'paysCode',
  'nomStructure',
  'villeSignature',
  'signataireNom',
  'signataireFonction',
] as const;

// A draft from an older or damaged write keeps what is readable of it; anything else is ignored.
export function lireBrouillonAssistant(stockage?: StockageCles): BrouillonAssistant {
  const brouillon = brouillonInitial();
  const lu = lireJson(CLE_BROUILLON_ASSISTANT, stockage);
  if (!estObjet(lu)) return brouillon;
  for (const champ of CHAMPS_TEXTE) {
    const valeur = lu[champ];
    if (typeof valeur === 'string') brouillon[champ] = valeur;
  }
  if (lu['etape'] === 2) brouillon.etape = 2;
  return brouillon;
}

export function ecrireBrouillonAssistant(brouillon: BrouillonAssistant, stockage?: StockageCles): void {
  ecrireJson(CLE_BROUILLON_ASSISTANT, brouillon, stockage);
}

export function effacerBrouillonAssistant(stockage?: StockageCles): void {
  retirerCle(CLE_BROUILLON_ASSISTANT, stockage);
}

// The first refusal of a submission, or undefined when the account can be created.
export function refusAssistant(brouillon: BrouillonAssistant, pin: string): string | undefined {
  if (brouillon.identifiant.trim() === '') return MESSAGE_IDENTIFIANT_OBLIGATOIRE;
  if (!estPinValide(pin)) return MESSAGE_PIN_SIX_CHIFFRES;
  return undefined;
}

// Empty fields take the structure's defaults ("Mon Entreprise", "Brazzaville", "Le Responsable").
export function structureDepuisAssistant(brouillon: BrouillonAssistant): Structure {
  const defaut = structureParDefaut;
  return {
    ...choisirPays({ ...defaut, niveaux: [] }, brouillon.paysCode),
    nomOrganisme: brouillon.nomStructure.trim() || defaut.nomOrganisme,
    villeSignature: brouillon.villeSignature.trim() || defaut.villeSignature,
    signataireTitre: '',
    signataireNom: brouillon.signataireNom.trim(),
    signataireFonction: brouillon.signataireFonction.trim() || defaut.signataireFonction,
  };
}
