// The changes a secondary device made while the main device could not be reached, kept in the
// browser's persistent storage until they are sent. A change is identified by its `op_uuid`: the
// server applies each one at most once, so a change queued twice is queued once. Each change
// belongs to the account that made it (`compte_id`): on a browser shared by two team members, or
// after a logout, another account must never send it under its own name.
import { CLE_FILE_HORS_LIGNE } from '../core/donnees/cles-stockage';
import { ecrireJson, lireJson, stockageParDefaut, type StockageCles } from '../core/donnees/stockage-local';
import { tablesDonnees } from '../core/donnees/tables-donnees';
import type { ValeursChamps } from '../core/modules/types';

export interface MutationWifi {
  readonly op_uuid: string;
  readonly type: 'upsert' | 'delete';
  readonly table: string;
  readonly record?: ValeursChamps | undefined;
  readonly id?: string | undefined;
  readonly base_version?: number | undefined;
  readonly cree_le: string;
  // The data generation the change was read on (see the server's restore rule).
  readonly generation?: number | undefined;
  // The user saw the main device's version and chose theirs: sent with `force`.
  readonly force?: boolean | undefined;
  readonly compte_id?: string | undefined;
  // The record as the page showed it when the edit began: the base of a merge by field when the
  // main device has changed it meanwhile. Kept on this device, never sent.
  readonly base_enregistrement?: ValeursChamps | undefined;
  // The author's fields laid over another device's edit of the same base (told to the journal).
  readonly fusion?: readonly string[] | undefined;
}

export interface PartsFile {
  // This account's changes, the ones it sends.
  readonly miennes: MutationWifi[];
  // Another account's, kept for it.
  readonly autres: MutationWifi[];
  // Left by a version that did not record the author: nobody may send them.
  readonly sansCompte: MutationWifi[];
}

export function partagerFile(file: readonly MutationWifi[], compteId: string): PartsFile {
  const parts: PartsFile = { miennes: [], autres: [], sansCompte: [] };
  for (const mutation of file) {
    if (typeof mutation.compte_id !== 'string' || mutation.compte_id === '') parts.sansCompte.push(mutation);
    else if (mutation.compte_id === compteId) parts.miennes.push(mutation);
    else parts.autres.push(mutation);
  }
  return parts;
}

// The queue minus the given changes (by operation), written back; answers what remains.
export function retirerOperations(
  operations: ReadonlySet<string>,
  stockage: StockageCles | undefined = stockageParDefaut(),
): MutationWifi[] {
  const file = lireFileHorsLigne(stockage).filter((m) => !operations.has(m.op_uuid));
  ecrireFileHorsLigne(file, stockage);
  return file;
}

export type TablesAffichees = Readonly<Record<string, readonly ValeursChamps[]>>;

const estObjet = (valeur: unknown): valeur is Record<string, unknown> =>
  typeof valeur === 'object' && valeur !== null && !Array.isArray(valeur);

// What was stored by another version or by hand is kept only when it can be sent again.
function estMutation(valeur: unknown): valeur is MutationWifi {
  return (
    estObjet(valeur) &&
    typeof valeur['op_uuid'] === 'string' &&
    typeof valeur['table'] === 'string' &&
    (valeur['type'] === 'upsert' || valeur['type'] === 'delete')
  );
}

export function lireFileHorsLigne(stockage: StockageCles | undefined = stockageParDefaut()): MutationWifi[] {
  const stockee = lireJson(CLE_FILE_HORS_LIGNE, stockage);
  return Array.isArray(stockee) ? stockee.filter(estMutation) : [];
}

export function ecrireFileHorsLigne(
  file: readonly MutationWifi[],
  stockage: StockageCles | undefined = stockageParDefaut(),
): void {
  ecrireJson(CLE_FILE_HORS_LIGNE, file, stockage);
}

export function ajouterFileHorsLigne(
  mutation: MutationWifi,
  stockage: StockageCles | undefined = stockageParDefaut(),
): MutationWifi[] {
  const file = [...lireFileHorsLigne(stockage).filter((m) => m.op_uuid !== mutation.op_uuid), mutation];
  ecrireFileHorsLigne(file, stockage);
  return file;
}

// After a conflict is settled, the account's queued changes of that record would only raise it again.
export function retirerDeLaFile(
  table: string,
  id: string,
  compteId: string,
  stockage: StockageCles | undefined = stockageParDefaut(),
): MutationWifi[] {
  const file = lireFileHorsLigne(stockage).filter(
    (m) => !(m.table === table && m.record?.['id'] === id && m.compte_id === compteId),
  );
  ecrireFileHorsLigne(file, stockage);
  return file;
}

// The records the page shows: the tables received, with the changes not yet sent laid over them so
// that nothing the user saved disappears from the list while the network is away.
export function tablesAvecFile(
  tables: Readonly<Record<string, unknown>>,
  file: readonly MutationWifi[],
): Record<string, ValeursChamps[]> {
  const copies: Record<string, ValeursChamps[]> = {};
  for (const table of tablesDonnees) {
    const recue = tables[table];
    copies[table] = Array.isArray(recue) ? recue.filter(estObjet) : [];
  }
  return appliquerMutations(copies, file);
}

export function appliquerMutations(
  tables: Readonly<Record<string, readonly ValeursChamps[]>>,
  file: readonly MutationWifi[],
): Record<string, ValeursChamps[]> {
  const resultat: Record<string, ValeursChamps[]> = {};
  for (const [table, lignes] of Object.entries(tables)) resultat[table] = [...lignes];
  for (const mutation of file) {
    const lignes = resultat[mutation.table];
    if (!lignes) continue;
    if (mutation.type === 'upsert' && mutation.record) {
      const { record } = mutation;
      const position = lignes.findIndex((ligne) => ligne['id'] === record['id']);
      if (position >= 0) lignes[position] = record;
      else lignes.unshift(record);
    } else if (mutation.type === 'delete' && mutation.id !== undefined) {
      resultat[mutation.table] = lignes.filter((ligne) => ligne['id'] !== mutation.id);
    }
  }
  return resultat;
}
