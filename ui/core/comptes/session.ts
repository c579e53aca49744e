// The unlocked session kept for reloads of the window. The account's id goes into the window's
// session storage, as other parts expect; but an id is no secret (it travels in every snapshot),
// so it alone never reopens a session. An unlock also stores a random token beside it, and a
// digest of id and token in persistent storage; a reload reopens the session only when the three
// agree, and every lock removes the digest, so nothing left behind by a locked or ended session,
// nor an id typed into the storage by hand, lets anyone past the PIN.
import { CLE_SESSION_JETON, CLE_SESSION_UID, CLE_TEMOIN_SESSION } from '../donnees/cles-stockage';
import { estObjet } from '../commun/objets';
import { sha256Hex } from '../journal/empreinte';
import {
  ecrireJson,
  ecrireTexte,
  lireJson,
  lireTexte,
  retirerCle,
  stockageParDefaut,
  stockageSessionParDefaut,
  type StockageCles,
} from '../donnees/stockage-local';
import type { Compte } from './compte';
import { egalEnTempsConstant, selAleatoire } from './secrets';

export const OCTETS_JETON_SESSION = 32;

export interface StockagesSession {
  readonly fenetre: StockageCles | undefined;
  readonly persistant: StockageCles | undefined;
  readonly empreinte: (texte: string) => Promise<string>;
}

export function stockagesSessionParDefaut(): StockagesSession {
  return { fenetre: stockageSessionParDefaut(), persistant: stockageParDefaut(), empreinte: sha256Hex };
}

function texteTemoin(idCompte: string, jeton: string): string {
  return `${idCompte}|${jeton}`;
}

export async function ouvrirSession(idCompte: string, stockages = stockagesSessionParDefaut()): Promise<void> {
  fermerSession(stockages);
  ecrireTexte(CLE_SESSION_UID, idCompte, stockages.fenetre);
  const jeton = selAleatoire(OCTETS_JETON_SESSION);
  let empreinte: string;
  try {
    empreinte = await stockages.empreinte(texteTemoin(idCompte, jeton));
  } catch {
    // Without a digest the session simply does not survive a reload: the PIN is asked again.
    return;
  }
  // A lock that came while the digest was computed wins: the session it closed stays closed.
  if (lireTexte(CLE_SESSION_UID, stockages.fenetre) !== idCompte) return;
  ecrireTexte(CLE_SESSION_JETON, jeton, stockages.fenetre);
  ecrireJson(CLE_TEMOIN_SESSION, { uid: idCompte, empreinte }, stockages.persistant);
}

export function fermerSession(stockages = stockagesSessionParDefaut()): void {
  retirerCle(CLE_SESSION_UID, stockages.fenetre);
  retirerCle(CLE_SESSION_JETON, stockages.fenetre);
  retirerCle(CLE_TEMOIN_SESSION, stockages.persistant);
}

// The account whose session this window still holds, when it is still active.
export async function compteDeLaSession(
  comptes: readonly Compte[],
  stockages = stockagesSessionParDefaut(),
): Promise<Compte | undefined> {
  const uid = lireTexte(CLE_SESSION_UID, stockages.fenetre);
  const jeton = lireTexte(CLE_SESSION_JETON, stockages.fenetre);
  const temoin = lireJson(CLE_TEMOIN_SESSION, stockages.persistant);
  if (uid === undefined || jeton === undefined || !estObjet(temoin)) return undefined;
  const { uid: uidTemoin, empreinte } = temoin;
  if (uidTemoin !== uid || typeof empreinte !== 'string') return undefined;
  let attendue: string;
  try {
    attendue = await stockages.empreinte(texteTemoin(uid, jeton));
  } catch {
    return undefined;
  }
  if (!egalEnTempsConstant(attendue, empreinte)) return undefined;
  return comptes.find((compte) => compte.id === uid && compte.actif);
}
