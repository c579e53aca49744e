// Appends one entry to the audit journal as its own atomic step. Save and delete do not call
// this: their entry joins their own transaction (see `ecrireAvecJournal`).
import { ecrireAvecJournal } from './ajout-journal';
import type { ActionJournal, EntreeJournal } from './entree-journal';

export async function journaliser(
  utilisateur: string,
  action: ActionJournal,
  cible: string,
  details: string,
): Promise<EntreeJournal> {
  const { entree } = await ecrireAvecJournal<true>(
    [],
    () => Promise.resolve({ contenu: { horodatage: new Date().toISOString(), utilisateur, action, cible, details } }),
    () => Promise.resolve(true),
  );
  // Always present: the preparation above never asks to skip the write.
  if (!entree) throw new Error("L'entrée du journal n'a pas été écrite.");
  return entree;
}
