// `enregistrer`: the one way a record is created or changed on the main device (record form, CSV
// import, training, changes pulled from secondary devices). The record, the tombstone bookkeeping
// and the journal entry commit together or not at all.
import { ecrireAvecJournal, type TransactionEcriture, type TransactionLecture } from '../journal/ajout-journal';
import type { ContenuEntree } from '../journal/entree-journal';
import type { NomTableModule } from '../modules/types';
import { TABLE_META } from './base-locale';
import { exigerTableModule } from './tables-module';
import { retirerTombstone } from './tombstones';
import type { Enregistrement, IdEnregistrement, ValeursEnregistrement, ValeurStockee } from './types';
import { nouvelUuid } from './uuid';

export const MESSAGE_IDENTIFIANT_INVALIDE = 'Identifiant de fiche invalide : un texte est attendu.';

interface ContexteEnregistrement {
  id: IdEnregistrement;
  op: string;
  maintenant: string;
  formation: boolean;
}

function texteOuNouveau(valeur: ValeurStockee): string {
  if (valeur === undefined || valeur === null || valeur === '') return nouvelUuid();
  if (typeof valeur === 'object') throw new Error(MESSAGE_IDENTIFIANT_INVALIDE);
  return String(valeur);
}

function versionStockee(stocke: Enregistrement | undefined): number {
  const version = stocke?.version_enregistrement;
  return typeof version === 'number' && Number.isFinite(version) ? version : 0;
}

// The stored fields, overwritten by the given values (an absent or undefined value keeps the
// stored one), then the metadata this operation owns: given versions and timestamps are ignored.
export function construireEnregistrement(
  stocke: Enregistrement | undefined,
  valeurs: ValeursEnregistrement,
  contexte: ContexteEnregistrement,
): Enregistrement {
  const fusion: Record<string, unknown> = { ...stocke };
  for (const [cle, valeur] of Object.entries(valeurs)) if (valeur !== undefined) fusion[cle] = valeur;
  return {
    ...fusion,
    id: contexte.id,
    op_uuid: contexte.op,
    version_enregistrement: versionStockee(stocke) + 1,
    cree_le: typeof stocke?.cree_le === 'string' ? stocke.cree_le : contexte.maintenant,
    modifie_le: contexte.maintenant,
    est_exemple: fusion['est_exemple'] === true,
    est_formation: contexte.formation,
  };
}

function contenuJournal(
  table: NomTableModule,
  stocke: Enregistrement | undefined,
  nouveau: Enregistrement,
  utilisateur: string,
): ContenuEntree {
  return {
    horodatage: nouveau.modifie_le,
    utilisateur,
    action: stocke ? 'MODIFICATION' : 'CREATION',
    cible: `${table}:${nouveau.id}`,
    details: `version=${nouveau.version_enregistrement}`,
  };
}

// What the journal entry was sealed for: whether a record existed, its version and its operation.
function memeEtat(a: Enregistrement | undefined, b: Enregistrement | undefined): boolean {
  return a?.version_enregistrement === b?.version_enregistrement && a?.op_uuid === b?.op_uuid && !a === !b;
}

async function lireStocke(
  transaction: TransactionLecture | TransactionEcriture,
  table: NomTableModule,
  id: IdEnregistrement,
): Promise<Enregistrement | undefined> {
  return (await transaction.objectStore(table).get(id)) as Enregistrement | undefined;
}

// A write of the caller's that must commit with the record or not at all (the bookkeeping of
// changes pulled from secondary devices, say). It may touch the bookkeeping table only.
export type EcritureAvecEnregistrement = (ecriture: TransactionEcriture) => Promise<void>;

export async function enregistrer(
  table: NomTableModule,
  valeurs: ValeursEnregistrement,
  utilisateur: string,
  formation = false,
  jointe?: EcritureAvecEnregistrement,
): Promise<Enregistrement> {
  exigerTableModule(table);
  const id = texteOuNouveau(valeurs['id']) as IdEnregistrement;
  const op = texteOuNouveau(valeurs['op_uuid']);
  let lu: Enregistrement | undefined;
  let prevu: Enregistrement | undefined;

  const { resultat } = await ecrireAvecJournal<Enregistrement>(
    [table, TABLE_META],
    async (lecture) => {
      lu = await lireStocke(lecture, table, id);
      // A replayed change (same operation id) is already stored: nothing to write, nothing to journal.
      if (lu && lu.op_uuid === op) return { sansEcriture: lu };
      prevu = construireEnregistrement(lu, valeurs, { id, op, maintenant: new Date().toISOString(), formation });
      return { contenu: contenuJournal(table, lu, prevu, utilisateur) };
    },
    async (ecriture) => {
      const actuel = await lireStocke(ecriture, table, id);
      if (!prevu || !memeEtat(lu, actuel)) return null;
      // Rebuilt from the record as it is now, so that fields another writer changed meanwhile
      // are kept; the metadata are those the journal entry was sealed for.
      const nouveau = construireEnregistrement(actuel, valeurs, {
        id,
        op,
        maintenant: prevu.modifie_le,
        formation,
      });
      await ecriture.objectStore(table).put(nouveau);
      if (!formation) await retirerTombstone(ecriture, table, id);
      await jointe?.(ecriture);
      return nouveau;
    },
  );
  return resultat;
}
