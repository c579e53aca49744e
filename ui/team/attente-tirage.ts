// The pulled changes not yet stored. The server empties its queue when the main device pulls it,
// so a pull is first written here; each change then leaves this list in the very transaction that
// stores it. A failure half-way (the database closed, the window shut) thus loses nothing and
// stores nothing twice: the next cycle starts with what is left.
import { estObjet } from '../core/commun/objets';
import { estCompte, type Compte } from '../core/comptes/compte';
import { baseLocale, TABLE_COMPTES, TABLE_META } from '../core/donnees/base-locale';
import { META_TIRAGE_WIFI_EN_ATTENTE } from '../core/donnees/cles-stockage';
import type { TransactionEcriture } from '../core/journal/ajout-journal';
import { estMutationAcceptee, type MutationAcceptee } from './protocole';

export interface TirageEnAttente {
  mutations: MutationAcceptee[];
  comptes_maj: unknown[] | null;
  invitations_maj: unknown[] | null;
}

export const AUCUNE_ATTENTE: TirageEnAttente = { mutations: [], comptes_maj: null, invitations_maj: null };

export function tirageDepuis(valeur: unknown): TirageEnAttente {
  if (!estObjet(valeur)) return { ...AUCUNE_ATTENTE };
  const listeOuNull = (v: unknown) => (Array.isArray(v) ? (v as unknown[]) : null);
  return {
    mutations: Array.isArray(valeur['mutations']) ? valeur['mutations'].filter(estMutationAcceptee) : [],
    comptes_maj: listeOuNull(valeur['comptes_maj']),
    invitations_maj: listeOuNull(valeur['invitations_maj']),
  };
}

export function estVide(tirage: TirageEnAttente): boolean {
  return tirage.mutations.length === 0 && tirage.comptes_maj === null && tirage.invitations_maj === null;
}

// A later pull comes after: its changes go to the end (one already waiting is not added twice)
// and its lists, when it has them, replace the older ones.
export function cumulerTirages(ancien: TirageEnAttente, nouveau: TirageEnAttente): TirageEnAttente {
  const connues = new Set(ancien.mutations.map((m) => m.op_uuid));
  return {
    mutations: [...ancien.mutations, ...nouveau.mutations.filter((m) => !connues.has(m.op_uuid))],
    comptes_maj: nouveau.comptes_maj ?? ancien.comptes_maj,
    invitations_maj: nouveau.invitations_maj ?? ancien.invitations_maj,
  };
}

async function lireDans(transaction: TransactionEcriture): Promise<TirageEnAttente> {
  const stocke = (await transaction.objectStore(TABLE_META).get(META_TIRAGE_WIFI_EN_ATTENTE)) as
    { valeur?: unknown } | undefined;
  return tirageDepuis(stocke?.valeur);
}

async function ecrireDans(transaction: TransactionEcriture, tirage: TirageEnAttente): Promise<void> {
  const magasin = transaction.objectStore(TABLE_META);
  if (estVide(tirage)) await magasin.delete(META_TIRAGE_WIFI_EN_ATTENTE);
  else await magasin.put({ cle: META_TIRAGE_WIFI_EN_ATTENTE, valeur: tirage });
}

async function modifierAttente(
  tables: readonly string[],
  modifier: (transaction: TransactionEcriture, attente: TirageEnAttente) => Promise<TirageEnAttente>,
): Promise<void> {
  const base = await baseLocale();
  const transaction = base.transaction([...new Set([TABLE_META, ...tables])], 'readwrite');
  await ecrireDans(transaction, await modifier(transaction, await lireDans(transaction)));
  await transaction.done;
}

export async function lireAttente(): Promise<TirageEnAttente> {
  const base = await baseLocale();
  const stocke = (await base.get(TABLE_META, META_TIRAGE_WIFI_EN_ATTENTE)) as { valeur?: unknown } | undefined;
  return tirageDepuis(stocke?.valeur);
}

export function garderEnAttente(tirage: TirageEnAttente): Promise<void> {
  return modifierAttente([], (_transaction, attente) => Promise.resolve(cumulerTirages(attente, tirage)));
}

/** Removes one change from the list, inside the caller's transaction (the one that stores it). */
export async function retirerDeLAttente(transaction: TransactionEcriture, opUuid: string): Promise<void> {
  const attente = await lireDans(transaction);
  await ecrireDans(transaction, { ...attente, mutations: attente.mutations.filter((m) => m.op_uuid !== opUuid) });
}

/** Removes a change that needed no write (refused, or already stored) in a transaction of its own. */
export function oublierMutation(opUuid: string): Promise<void> {
  return modifierAttente([], async (transaction) => {
    const attente = await lireDans(transaction);
    return { ...attente, mutations: attente.mutations.filter((m) => m.op_uuid !== opUuid) };
  });
}

// The server changes an account only at a collaborator's first access: new salt, keys and the end
// of `premier_acces`. Only these keys are taken, and only for accounts this device holds, so that
// a pull can never bring back an account revoked here in the meantime, nor add or widen one.
const CLES_PERSONNALISATION = ['sel_hex', 'pin_hash_hex', 'mot_de_passe_hash_hex', 'premier_acces'] as const;

export function comptesPersonnalises(locaux: readonly Compte[], recus: readonly unknown[]): Compte[] {
  const parId = new Map(locaux.map((compte) => [compte.id, compte]));
  const resultat: Compte[] = [];
  for (const recu of recus) {
    if (!estCompte(recu)) continue;
    const local = parId.get(recu.id);
    if (!local) continue;
    const change: Compte = { ...local };
    for (const cle of CLES_PERSONNALISATION) {
      const valeur = (recu as unknown as Record<string, unknown>)[cle];
      if (cle === 'premier_acces' ? typeof valeur === 'boolean' : typeof valeur === 'string') {
        Object.assign(change, { [cle]: valeur });
      }
    }
    resultat.push(change);
  }
  return resultat;
}

/** Stores the pulled accounts and empties their place in the list, together. */
export function stockerComptesEnAttente(): Promise<boolean> {
  let stockes = false;
  return modifierAttente([TABLE_COMPTES], async (transaction, attente) => {
    if (attente.comptes_maj === null) return attente;
    const magasin = transaction.objectStore(TABLE_COMPTES);
    const locaux = ((await magasin.getAll()) as unknown[]).filter(estCompte);
    for (const compte of comptesPersonnalises(locaux, attente.comptes_maj)) await magasin.put(compte);
    stockes = true;
    return { ...attente, comptes_maj: null };
  }).then(() => stockes);
}

/** Stores the pulled invitation list as this device's, and empties its place, together. */
export function stockerInvitationsEnAttente(
  ecrire: (transaction: TransactionEcriture, liste: readonly unknown[]) => Promise<void>,
): Promise<readonly unknown[] | null> {
  let stockee: readonly unknown[] | null = null;
  return modifierAttente([], async (transaction, attente) => {
    if (attente.invitations_maj === null) return attente;
    await ecrire(transaction, attente.invitations_maj);
    stockee = attente.invitations_maj;
    return { ...attente, invitations_maj: null };
  }).then(() => stockee);
}
