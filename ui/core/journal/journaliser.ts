// Appends one entry to the audit journal as its own atomic step, optionally together with a write
// whose outcome does not change the entry (a settings record, for instance). Save and delete do
// not call this: their entry depends on what they read (see `ecrireAvecJournal`).
import { ecrireAvecJournal, type TransactionEcriture } from './ajout-journal';
import type { ActionJournal, EntreeJournal } from './entree-journal';

export interface EcritureJointe {
  tables: readonly string[];
  ecrire: (ecriture: TransactionEcriture) => Promise<void>;
}

export async function journaliser(
  utilisateur: string,
  action: ActionJournal,
  cible: string,
  details: string,
  jointe?: EcritureJointe,
): Promise<EntreeJournal> {
  const {
    entrees: [entree],
  } = await ecrireAvecJournal<true>(
    jointe?.tables ?? [],
    () => Promise.resolve({ contenu: { horodatage: new Date().toISOString(), utilisateur, action, cible, details } }),
    async (ecriture) => {
      await jointe?.ecrire(ecriture);
      return true;
    },
  );
  // Always present: the preparation above never asks to skip the write.
  if (!entree) throw new Error("L'entrée du journal n'a pas été écrite.");
  return entree;
}
