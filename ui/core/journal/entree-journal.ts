// The audit journal entry, its action codes and the text its hash is computed over.
import { nouvelUuid } from '../donnees/uuid';
import { sha256Hex } from './empreinte';

export type ActionJournal =
  | 'INITIALISATION'
  | 'CREATION'
  | 'MODIFICATION'
  | 'SUPPRESSION_GROUPEE'
  | 'RESTAURATION_CORBEILLE'
  | 'VIDAGE_CORBEILLE'
  | 'SYNC_TOMBSTONES'
  | 'CONFLIT_RESOLU_LOCAL'
  | 'CONFLIT_RESOLU_DISTANT'
  | 'RESTAURATION_SAUVEGARDE'
  | 'CHANGEMENT_AVANT_RESTAURATION'
  | 'SUPPRESSION_AVANT_RESTAURATION'
  | 'GENERATION_EXEMPLES'
  | 'EFFACEMENT_EXEMPLES'
  | 'MAJ_PARAMETRES'
  | 'DEMARRAGE_WIFI_LOCAL'
  | 'ARRET_WIFI_LOCAL'
  | 'AJOUT_COLLABORATEUR'
  | 'REVOCATION_COLLAB'
  | 'REACTIVATION_COLLAB'
  | 'REVOCATION_APPAREIL_WIFI'
  | 'INVITATION_VALIDEE'
  | 'SAUVEGARDE_PREVENTIVE_MAJ'
  | 'INSTALLATION_MAJ_VERIFIEE';

// Fixed acting users for acts that have no account at hand.
export const UTILISATEUR_PROPRIETAIRE = 'proprietaire';
export const UTILISATEUR_COLLAB_WIFI = 'collab_wifi';

export interface EntreeJournal {
  id: string;
  horodatage: string;
  utilisateur: string;
  action: string;
  cible: string;
  details: string;
  hash_precedent: string;
  hash_courant: string;
}

export type ContenuEntree = Pick<EntreeJournal, 'horodatage' | 'utilisateur' | 'action' | 'cible' | 'details'>;

// The six parts are joined as they are: a "|" inside a value is hashed unchanged, never escaped.
export function texteChaine(hashPrecedent: string, contenu: ContenuEntree): string {
  return [hashPrecedent, contenu.horodatage, contenu.utilisateur, contenu.action, contenu.cible, contenu.details].join(
    '|',
  );
}

export async function sceller(hashPrecedent: string, contenu: ContenuEntree): Promise<EntreeJournal> {
  return {
    id: nouvelUuid(),
    horodatage: contenu.horodatage,
    utilisateur: contenu.utilisateur,
    action: contenu.action,
    cible: contenu.cible,
    details: contenu.details,
    hash_precedent: hashPrecedent,
    hash_courant: await sha256Hex(texteChaine(hashPrecedent, contenu)),
  };
}

// Entries appended together, each chained to the one before it. Every hash waits for the previous
// one, so the digests run one after the other.
export async function scellerChaine(
  hashPrecedent: string,
  contenus: readonly ContenuEntree[],
  surScellement?: (faites: number, total: number) => void,
): Promise<EntreeJournal[]> {
  const entrees: EntreeJournal[] = [];
  let precedent = hashPrecedent;
  for (const contenu of contenus) {
    const entree = await sceller(precedent, contenu);
    entrees.push(entree);
    precedent = entree.hash_courant;
    surScellement?.(entrees.length, contenus.length);
  }
  return entrees;
}
