// One journal append, alone or together with the writes it records, in one atomic step.
//
// IndexedDB commits a transaction as soon as no request is pending at the end of a task, so
// awaiting WebCrypto inside one would commit it half-way. The hash is therefore computed before
// the write transaction opens, while holding the journal lock: a read-only transaction reads the
// chain's head (and whatever else the caller needs), the entry is sealed, then the read-write
// transaction checks that the head and the caller's preconditions have not moved and writes
// everything without awaiting anything but its own requests; if they moved, it is aborted before
// it can commit. The lock makes a moved head
// impossible between appends of this page; the check covers another page of the same origin and
// writers that bypass the lock (restores, example generation); either way the attempt is
// abandoned and started again from fresh reads, and nothing of it is committed.
import type { IDBPTransaction } from 'idb';
import { baseLocale, TABLE_JOURNAL } from '../donnees/base-locale';
import { scellerChaine, type ContenuEntree, type EntreeJournal } from './entree-journal';
import { ajouterEntree, lireTeteJournal, memeTete } from './stockage-journal';
import { avecVerrouJournal } from './verrou-journal';

// Another writer would have to change the same data between every pair of reads and writes for
// this many attempts in a row: in practice one retry is already rare.
export const MAX_TENTATIVES_ECRITURE = 8;

// Between attempts the writer waits a random time below this base doubled at each attempt, so
// that two pages contending for the chain's head stop colliding in step.
export const DELAI_BASE_NOUVELLE_TENTATIVE_MS = 2;

export const MESSAGE_ECRITURE_CONCURRENTE =
  "L'écriture n'a pas pu aboutir : les données ont changé pendant l'opération. Veuillez réessayer.";

export type TransactionLecture = IDBPTransaction<unknown, string[]>;
export type TransactionEcriture = IDBPTransaction<unknown, string[], 'readwrite'>;

// What the first, read-only phase decides: the entry (or the entries, chained in this order) to
// append, or a result that needs no write.
export type Preparation<T> = { contenu: ContenuEntree } | { contenus: readonly ContenuEntree[] } | { sansEcriture: T };

export interface ResultatEcriture<T> {
  resultat: T;
  entrees: readonly EntreeJournal[];
}

export interface OptionsEcriture {
  // Told as entries are sealed: the long part of a large batch, before its one write.
  surScellement?: (faites: number, total: number) => void;
}

function patienter(tentative: number): Promise<void> {
  const delai = Math.random() * DELAI_BASE_NOUVELLE_TENTATIVE_MS * 2 ** tentative;
  return new Promise((resoudre) => setTimeout(resoudre, delai));
}

function abandonner(transaction: TransactionEcriture): Promise<void> {
  try {
    transaction.abort();
  } catch {
    // Already aborted by the failing request itself.
  }
  return transaction.done.catch(() => undefined);
}

// `preparer` runs in a read-only transaction over `tables`; `ecrire` runs in the read-write one
// and returns null when what `preparer` read has changed, which starts a new attempt.
export function ecrireAvecJournal<T>(
  tables: readonly string[],
  preparer: (lecture: TransactionLecture) => Promise<Preparation<T>>,
  ecrire: (ecriture: TransactionEcriture) => Promise<T | null>,
  options: OptionsEcriture = {},
): Promise<ResultatEcriture<T>> {
  const portee = [...new Set([...tables, TABLE_JOURNAL])];
  return avecVerrouJournal(async () => {
    const base = await baseLocale();
    for (let tentative = 0; tentative < MAX_TENTATIVES_ECRITURE; tentative++) {
      if (tentative > 0) await patienter(tentative);
      const lecture = base.transaction(portee, 'readonly');
      const [tete, preparation] = await Promise.all([lireTeteJournal(lecture), preparer(lecture)]);
      if ('sansEcriture' in preparation) return { resultat: preparation.sansEcriture, entrees: [] };
      const contenus = 'contenu' in preparation ? [preparation.contenu] : preparation.contenus;
      const entrees = await scellerChaine(tete.hash, contenus, options.surScellement);

      const ecriture = base.transaction(portee, 'readwrite');
      try {
        // The head's check, the caller's work and the entries go out together: every request
        // awaited in turn is one more round trip to the storage, and a moved head aborts the
        // caller's writes with the entries before anything can commit.
        const [teteActuelle, resultat] = await Promise.all([
          lireTeteJournal(ecriture),
          ecrire(ecriture),
          ...entrees.map((entree, rang) => ajouterEntree(ecriture, entree, tete.sequence + rang + 1)),
        ]);
        if (resultat === null || !memeTete(tete, teteActuelle)) {
          await abandonner(ecriture);
          continue;
        }
        await ecriture.done;
        return { resultat, entrees };
      } catch (erreur) {
        await abandonner(ecriture);
        throw erreur;
      }
    }
    throw new Error(MESSAGE_ECRITURE_CONCURRENTE);
  });
}
