// The journal table as the chain sees it: entries in append order, the head of the chain, and
// the hidden append counter that gives that order.
import type { IDBPTransaction } from 'idb';
import { baseLocale, CHAMP_SEQUENCE_JOURNAL, TABLE_JOURNAL } from '../donnees/base-locale';
import { EMPREINTE_INITIALE } from './empreinte';
import type { EntreeJournal } from './entree-journal';

export type EntreeStockee = EntreeJournal & { [CHAMP_SEQUENCE_JOURNAL]: number };

// Entries read per request when walking the whole journal: large enough to keep requests few,
// small enough that the hashing of one slice overlaps the reading of the next.
export const ENTREES_PAR_TRANCHE = 5000;

export interface TeteJournal {
  sequence: number;
  hash: string;
}

// An empty journal: the first entry chains from the zero hash and gets counter 1.
const TETE_VIDE: TeteJournal = { sequence: 0, hash: EMPREINTE_INITIALE };

type TransactionJournal = IDBPTransaction<unknown, string[], IDBTransactionMode>;

export async function lireTeteJournal(transaction: TransactionJournal): Promise<TeteJournal> {
  const index = transaction.objectStore(TABLE_JOURNAL).index(CHAMP_SEQUENCE_JOURNAL);
  const curseur = await index.openCursor(null, 'prev');
  if (!curseur) return TETE_VIDE;
  const derniere = curseur.value as EntreeStockee;
  return { sequence: derniere[CHAMP_SEQUENCE_JOURNAL], hash: derniere.hash_courant };
}

export function memeTete(a: TeteJournal, b: TeteJournal): boolean {
  return a.sequence === b.sequence && a.hash === b.hash;
}

export async function ajouterEntree(
  transaction: IDBPTransaction<unknown, string[], 'readwrite'>,
  entree: EntreeJournal,
  sequence: number,
): Promise<void> {
  const stockee: EntreeStockee = { ...entree, [CHAMP_SEQUENCE_JOURNAL]: sequence };
  // `add`, not `put`: a colliding id must fail the transaction rather than replace an entry.
  await transaction.objectStore(TABLE_JOURNAL).add(stockee);
}

// The counter is storage bookkeeping: callers see the entry's eight fields, in their order.
function versEntree(stockee: EntreeStockee): EntreeJournal {
  return {
    id: stockee.id,
    horodatage: stockee.horodatage,
    utilisateur: stockee.utilisateur,
    action: stockee.action,
    cible: stockee.cible,
    details: stockee.details,
    hash_precedent: stockee.hash_precedent,
    hash_courant: stockee.hash_courant,
  };
}

// Reads every stored entry in slices, within one read-only transaction so that the walk sees one
// consistent journal. Slices come in primary-key order, not chain order. The loop awaits nothing
// but its own requests (which keeps the transaction alive); `surTranche` may start asynchronous
// work on a slice but must not make the loop wait for it.
export async function parcourirJournal(
  surTranche: (tranche: EntreeStockee[]) => void,
  entreesParTranche: number = ENTREES_PAR_TRANCHE,
): Promise<void> {
  const base = await baseLocale();
  const magasin = base.transaction(TABLE_JOURNAL).store;
  let apres: string | undefined;
  for (;;) {
    const plage = apres === undefined ? null : IDBKeyRange.lowerBound(apres, true);
    const tranche = (await magasin.getAll(plage, entreesParTranche)) as EntreeStockee[];
    if (tranche.length > 0) surTranche(tranche);
    if (tranche.length < entreesParTranche) return;
    apres = tranche[tranche.length - 1]?.id;
  }
}

export function ordreChaine(a: EntreeStockee, b: EntreeStockee): number {
  return a[CHAMP_SEQUENCE_JOURNAL] - b[CHAMP_SEQUENCE_JOURNAL];
}

// The whole journal in chain order (oldest first), or reversed. Reading the table and sorting by
// the counter is several times faster than walking the counter's index.
export async function lireJournal(sens: 'chaine' | 'inverse' = 'chaine'): Promise<EntreeJournal[]> {
  const stockees: EntreeStockee[] = [];
  await parcourirJournal((tranche) => {
    for (const entree of tranche) stockees.push(entree);
  });
  const entrees = stockees.sort(ordreChaine).map(versEntree);
  return sens === 'chaine' ? entrees : entrees.reverse();
}

// The last n entries, newest first, read without loading the rest of the journal.
export async function dernieresEntrees(n: number): Promise<EntreeJournal[]> {
  const entrees: EntreeJournal[] = [];
  if (!(n > 0)) return entrees;
  const base = await baseLocale();
  const index = base.transaction(TABLE_JOURNAL).store.index(CHAMP_SEQUENCE_JOURNAL);
  for (let curseur = await index.openCursor(null, 'prev'); curseur; curseur = await curseur.continue()) {
    entrees.push(versEntree(curseur.value as EntreeStockee));
    if (entrees.length >= n) break;
  }
  return entrees;
}
