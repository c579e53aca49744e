// The organisation's identity printed on every document: one settings record, "structure",
// always read laid over the defaults so that a field missing from an older record takes its
// default rather than printing nothing.
import { signalerChangement } from '../commun/changements';
import { TABLE_PARAMETRES } from '../donnees/base-locale';
import { PARAMETRE_STRUCTURE } from '../donnees/cles-stockage';
import { lireParametre } from '../donnees/lectures';
import type { EntreeJournal } from '../journal/entree-journal';
import { journaliser } from '../journal/journaliser';
import { CODE_PAYS_DEFAUT, mentionsPays, paysParCode } from './pays';

export interface Structure {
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
  /** Minutes a member needs between calls at two places; every person clash check uses it. */
  tamponDeplacementMinutes: number;
}

export const TAMPON_DEPLACEMENT_DEFAUT_MINUTES = 60;
export const TAMPON_DEPLACEMENT_MAX_MINUTES = 240;

export const structureParDefaut: Readonly<Structure> = {
  nomOrganisme: 'Mon Entreprise',
  niveaux: [],
  paysCode: CODE_PAYS_DEFAUT,
  devise: paysParCode(CODE_PAYS_DEFAUT).deviseAffichee,
  mentionsDroite: mentionsPays(paysParCode(CODE_PAYS_DEFAUT)),
  villeSignature: 'Brazzaville',
  signataireTitre: '',
  signataireNom: '',
  signataireFonction: 'Le Responsable',
  afficherLogo: false,
  apposerSignature: false,
  apposerCachet: false,
  tamponDeplacementMinutes: TAMPON_DEPLACEMENT_DEFAUT_MINUTES,
};

type CleTexte =
  | 'nomOrganisme'
  | 'paysCode'
  | 'devise'
  | 'mentionsDroite'
  | 'villeSignature'
  | 'signataireTitre'
  | 'signataireNom'
  | 'signataireFonction';
type CleDrapeau = 'afficherLogo' | 'apposerSignature' | 'apposerCachet';
type CleImage = 'logoDataUrl' | 'signatureDataUrl' | 'cachetDataUrl';

const CLES_TEXTE: readonly CleTexte[] = [
  'nomOrganisme',
  'paysCode',
  'devise',
  'mentionsDroite',
  'villeSignature',
  'signataireTitre',
  'signataireNom',
  'signataireFonction',
];
const CLES_DRAPEAU: readonly CleDrapeau[] = ['afficherLogo', 'apposerSignature', 'apposerCachet'];
export const CLES_IMAGE: readonly CleImage[] = ['logoDataUrl', 'signatureDataUrl', 'cachetDataUrl'];

/** A whole number of minutes between none and four hours. */
export function bornerTampon(minutes: number): number {
  return Math.min(TAMPON_DEPLACEMENT_MAX_MINUTES, Math.max(0, Math.round(minutes)));
}

// Whatever was stored (a restore, another version, a hand edit), only fields of the right type
// are kept; the others take their default.
export function structureDepuis(valeur: unknown): Structure {
  const structure: Structure = { ...structureParDefaut, niveaux: [...structureParDefaut.niveaux] };
  if (typeof valeur !== 'object' || valeur === null || Array.isArray(valeur)) return structure;
  const stockee = valeur as Record<string, unknown>;
  for (const cle of CLES_TEXTE) {
    const champ = stockee[cle];
    if (typeof champ === 'string') structure[cle] = champ;
  }
  for (const cle of CLES_DRAPEAU) {
    const champ = stockee[cle];
    if (typeof champ === 'boolean') structure[cle] = champ;
  }
  for (const cle of CLES_IMAGE) {
    const champ = stockee[cle];
    if (typeof champ === 'string' && champ !== '') structure[cle] = champ;
  }
  const tampon = stockee['tamponDeplacementMinutes'];
  if (typeof tampon === 'number' && Number.isFinite(tampon)) structure.tamponDeplacementMinutes = bornerTampon(tampon);
  const niveaux = stockee['niveaux'];
  if (Array.isArray(niveaux)) structure.niveaux = niveaux.filter((ligne) => typeof ligne === 'string');
  return structure;
}

export async function lireStructure(): Promise<Structure> {
  return structureDepuis(await lireParametre(PARAMETRE_STRUCTURE));
}

// Choosing a country rewrites the currency and the letterhead mentions, whatever was typed there.
export function choisirPays(structure: Structure, code: string): Structure {
  const choisi = paysParCode(code);
  return { ...structure, paysCode: choisi.code, devise: choisi.deviseAffichee, mentionsDroite: mentionsPays(choisi) };
}

// The record and its "MAJ_PARAMETRES" entry commit together: a settings change the journal does
// not show would defeat the journal.
export async function enregistrerStructure(structure: Structure, utilisateur: string): Promise<EntreeJournal> {
  const entree = await journaliser(utilisateur, 'MAJ_PARAMETRES', PARAMETRE_STRUCTURE, structure.nomOrganisme, {
    tables: [TABLE_PARAMETRES],
    ecrire: async (ecriture) => {
      await ecriture.objectStore(TABLE_PARAMETRES).put({ cle: PARAMETRE_STRUCTURE, valeur: { ...structure } });
    },
  });
  signalerChangement('structure');
  return entree;
}
