// `enregistrer`: the one way a record is created or changed on the main device (record form, CSV
// import, training, changes pulled from secondary devices). The record, the tombstone bookkeeping
// and the journal entry commit together or not at all.
import {
  ecrireAvecJournal,
  type OptionsEcriture,
  type TransactionEcriture,
  type TransactionLecture,
} from '../journal/ajout-journal';
import type { ContenuEntree } from '../journal/entree-journal';
import type { NomTableModule } from '../modules/types';
import { TABLE_META } from './base-locale';
import { exigerTableModule } from './tables-module';
import { retirerTombstones } from './tombstones';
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
  precision?: string,
): ContenuEntree {
  return {
    horodatage: nouveau.modifie_le,
    utilisateur,
    action: stocke ? 'MODIFICATION' : 'CREATION',
    cible: `${table}:${nouveau.id}`,
    details: `version=${nouveau.version_enregistrement}${precision ? `;${precision}` : ''}`,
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
  // Added to the journal entry's details (a merge by field, say).
  precision?: string,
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
      return { contenu: contenuJournal(table, lu, prevu, utilisateur, precision) };
    },
    async (ecriture) => {
      // The bookkeeping goes out with the record's read rather than after it (one round trip to
      // the storage less); a record that moved meanwhile aborts it with the rest.
      const [actuel] = await Promise.all([
        lireStocke(ecriture, table, id),
        formation ? undefined : retirerTombstones(ecriture, table, [id]),
        jointe?.(ecriture),
      ]);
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
      return nouveau;
    },
  );
  return resultat;
}

interface LignePreparee {
  id: IdEnregistrement;
  lu: Enregistrement | undefined;
  // Absent for a replayed operation: the stored record is the answer, nothing is written.
  nouveau?: Enregistrement;
}

// Many records saved as `enregistrer` would save them one after the other (each its own journal
// entry, in the same order and with the same content), but under one hold of the journal lock,
// with the chain sealed ahead and everything written in one transaction: all rows or none.
export async function enregistrerLot(
  table: NomTableModule,
  lignes: readonly ValeursEnregistrement[],
  utilisateur: string,
  formation = false,
  options: OptionsEcriture = {},
): Promise<Enregistrement[]> {
  exigerTableModule(table);
  const cles = lignes.map((valeurs) => ({
    id: texteOuNouveau(valeurs['id']) as IdEnregistrement,
    op: texteOuNouveau(valeurs['op_uuid']),
  }));
  let preparees: LignePreparee[] = [];
  // What each distinct id looked like when read: the write goes ahead only if it still does.
  let lus = new Map<IdEnregistrement, Enregistrement | undefined>();

  const { resultat } = await ecrireAvecJournal<Enregistrement[]>(
    [table, TABLE_META],
    async (lecture) => {
      const magasin = lecture.objectStore(table);
      const distincts = [...new Set(cles.map(({ id }) => id))];
      const stockes = await Promise.all(distincts.map((id) => magasin.get(id) as Promise<Enregistrement | undefined>));
      lus = new Map(distincts.map((id, rang) => [id, stockes[rang]]));
      // A later row of the same id builds on the earlier one, as two saves in a row would.
      const courants = new Map(lus);
      const contenus: ContenuEntree[] = [];
      preparees = cles.map(({ id, op }, rang) => {
        const valeurs = lignes[rang] ?? {};
        const lu = courants.get(id);
        if (lu && lu.op_uuid === op) return { id, lu };
        const nouveau = construireEnregistrement(lu, valeurs, {
          id,
          op,
          maintenant: new Date().toISOString(),
          formation,
        });
        courants.set(id, nouveau);
        contenus.push(contenuJournal(table, lu, nouveau, utilisateur));
        return { id, lu, nouveau };
      });
      if (contenus.length === 0) return { sansEcriture: preparees.map(({ lu }) => lu as Enregistrement) };
      return { contenus };
    },
    async (ecriture) => {
      const magasin = ecriture.objectStore(table);
      const actuels = await Promise.all(
        [...lus.keys()].map((id) => magasin.get(id) as Promise<Enregistrement | undefined>),
      );
      if ([...lus.values()].some((lu, rang) => !memeEtat(lu, actuels[rang]))) return null;
      const ecrits = preparees.flatMap(({ nouveau }) => (nouveau ? [nouveau] : []));
      // A value the store cannot clone throws at once: as a rejection, it leaves no earlier request
      // of the batch unwatched when the transaction is then aborted.
      await Promise.all(ecrits.map(async (nouveau) => magasin.put(nouveau)));
      if (!formation) await retirerTombstones(ecriture, table, [...new Set(ecrits.map(({ id }) => id))]);
      return preparees.map(({ nouveau, lu }) => nouveau ?? (lu as Enregistrement));
    },
    options,
  );
  return resultat;
}
