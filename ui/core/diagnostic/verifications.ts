// Checks that prove the page's plumbing: the host bridge, the persistent object store and WebCrypto.
import { openDB } from 'idb';
import { texteErreur } from '../commun/erreurs';
import { appelHote } from '../hote/commandes';
import { sha256Hex } from '../journal/empreinte';

const BASE_VERIFICATION = 'korvel-verification';
const MAGASIN = 'compteurs';
const CLE_OUVERTURES = 'ouvertures';

export type EtatVerification = { ok: true; texte: string } | { ok: false; texte: string };

export async function verifierPont(): Promise<EtatVerification> {
  const appeler = appelHote();
  if (!appeler) return { ok: false, texte: 'Navigateur (aucun hôte natif)' };
  try {
    const statut = await appeler('etat_serveur_wifi', {});
    return {
      ok: true,
      texte: `Hôte natif joint · serveur local ${statut.actif ? 'actif' : 'arrêté'} (port ${statut.port})`,
    };
  } catch (erreur) {
    return { ok: false, texte: texteErreur(erreur) };
  }
}

// Counts the openings of the page in IndexedDB: a count that grows across restarts shows that
// the web view's profile persists.
export async function compterOuverture(): Promise<EtatVerification> {
  try {
    const base = await openDB(BASE_VERIFICATION, 1, {
      upgrade: (b) => {
        b.createObjectStore(MAGASIN);
      },
    });
    const transaction = base.transaction(MAGASIN, 'readwrite');
    const precedent = Number((await transaction.store.get(CLE_OUVERTURES)) ?? 0);
    await transaction.store.put(precedent + 1, CLE_OUVERTURES);
    await transaction.done;
    base.close();
    return { ok: true, texte: `Ouverture n° ${precedent + 1}` };
  } catch (erreur) {
    return { ok: false, texte: `Stockage indisponible : ${texteErreur(erreur)}` };
  }
}

export async function verifierChiffrement(): Promise<EtatVerification> {
  try {
    const hex = await sha256Hex('abc');
    return { ok: true, texte: `SHA-256 disponible (${hex.slice(0, 8)}…)` };
  } catch (erreur) {
    return { ok: false, texte: texteErreur(erreur) };
  }
}
