// Reads the application's database from inside the page, the way a backup would: straight from
// IndexedDB, without the application's code. Works in Chromium (page.evaluate) and in the window
// (WebDriver's asynchronous script, through SCRIPT_LECTURE_BASE).
import { createHash } from 'node:crypto';
import { texteChaine, type EntreeJournal } from '../../core/journal/entree-journal';

export const BASE_APPLICATION = 'korvel_com_korvel_scenarel';

export interface ContenuBase {
  fiches: Record<string, unknown>[];
  // In append order.
  journal: (EntreeJournal & { sequence_ajout: number })[];
}

export function lireBaseDansLaPage({ base, table }: { base: string; table: string }): Promise<ContenuBase> {
  return new Promise((resolve, reject) => {
    const ouverture = indexedDB.open(base);
    ouverture.onerror = () => {
      reject(new Error(String(ouverture.error)));
    };
    ouverture.onsuccess = () => {
      const db = ouverture.result;
      const transaction = db.transaction(['journal', table], 'readonly');
      const journal = transaction.objectStore('journal').index('sequence_ajout').getAll();
      const fiches = transaction.objectStore(table).getAll();
      transaction.oncomplete = () => {
        db.close();
        resolve({ fiches: fiches.result as ContenuBase['fiches'], journal: journal.result as ContenuBase['journal'] });
      };
    };
  });
}

// Writes records straight into a table from inside the page, as an import or an older version
// would have left them, without the application's code.
export function ecrireFichesDansLaPage({
  base,
  table,
  fiches,
}: {
  base: string;
  table: string;
  fiches: readonly Record<string, unknown>[];
}): Promise<void> {
  return new Promise<void>((resolve, reject) => {
    const ouverture = indexedDB.open(base);
    ouverture.onerror = () => {
      reject(new Error(String(ouverture.error)));
    };
    ouverture.onsuccess = () => {
      const transaction = ouverture.result.transaction(table, 'readwrite');
      for (const fiche of fiches) transaction.objectStore(table).put(fiche);
      transaction.oncomplete = () => {
        ouverture.result.close();
        resolve();
      };
    };
  });
}

// The same for a window driven through WebDriver: answers true once written, else the error's text.
export const SCRIPT_ECRITURE_BASE = `(${ecrireFichesDansLaPage.toString()})(arguments[0]).then(() => arguments[1](true), (e) => arguments[1](String(e)));`;

export const SCRIPT_LECTURE_BASE = `(${lireBaseDansLaPage.toString()})(arguments[0]).then(arguments[1], (e) => arguments[1]({ erreur: String(e) }));`;

// Recomputes the chain with Node's own SHA-256: the first 0-based index that does not hold, or -1.
export function premiereRuptureChaine(journal: ContenuBase['journal']): number {
  let precedent = '0'.repeat(64);
  for (const [indice, entree] of journal.entries()) {
    const attendu = createHash('sha256').update(texteChaine(precedent, entree)).digest('hex');
    if (entree.hash_precedent !== precedent || entree.hash_courant !== attendu) return indice;
    precedent = entree.hash_courant;
  }
  return -1;
}
