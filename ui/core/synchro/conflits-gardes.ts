// The conflicts kept in the database until a person resolves them. A conflict from a sync package
// comes back with the next import of the same file; one from a phone does not (the server forgot
// the change once pulled), so it is written here in the very transaction that takes it off the
// pulled bookkeeping, and leaves only when the owner has chosen.
import { baseLocale, TABLE_META } from '../donnees/base-locale';
import { META_CONFLITS_GARDES } from '../donnees/cles-stockage';
import type { TransactionEcriture } from '../journal/ajout-journal';
import type { FileConflits } from './file-conflits';
import type { ConflitSync } from './fusion';

function opDe(conflit: ConflitSync): string | undefined {
  const op: unknown = conflit.distant.op_uuid;
  return typeof op === 'string' && op !== '' ? op : undefined;
}

function estConflitGarde(valeur: unknown): valeur is ConflitSync {
  if (typeof valeur !== 'object' || valeur === null) return false;
  const c = valeur as Record<string, unknown>;
  return (
    typeof c['table'] === 'string' &&
    typeof c['id'] === 'string' &&
    typeof c['local'] === 'object' &&
    c['local'] !== null &&
    typeof c['distant'] === 'object' &&
    c['distant'] !== null &&
    (c['source'] === 'wifi' || c['source'] === 'paquet')
  );
}

function listeDepuis(stocke: unknown): ConflitSync[] {
  const valeur: unknown = (stocke as { valeur?: unknown } | undefined)?.valeur;
  return Array.isArray(valeur) ? valeur.filter(estConflitGarde) : [];
}

/** Keeps one conflict, inside the caller's transaction; one already kept (same change) is not added twice. */
export async function garderConflit(transaction: TransactionEcriture, conflit: ConflitSync): Promise<void> {
  const op = opDe(conflit);
  if (op === undefined) return;
  const magasin = transaction.objectStore(TABLE_META);
  const liste = listeDepuis(await magasin.get(META_CONFLITS_GARDES));
  if (liste.some((c) => opDe(c) === op)) return;
  await magasin.put({ cle: META_CONFLITS_GARDES, valeur: [...liste, { ...conflit, garde: true }] });
}

/** After a person's choice: the kept copy of that conflict goes. Conflicts never kept are left alone. */
export async function oublierConflitGarde(conflit: ConflitSync): Promise<void> {
  const op = opDe(conflit);
  if (conflit.garde !== true || op === undefined) return;
  const base = await baseLocale();
  const transaction = base.transaction(TABLE_META, 'readwrite');
  const magasin = transaction.objectStore(TABLE_META);
  const reste = listeDepuis(await magasin.get(META_CONFLITS_GARDES)).filter((c) => opDe(c) !== op);
  if (reste.length > 0) await magasin.put({ cle: META_CONFLITS_GARDES, valeur: reste });
  else await magasin.delete(META_CONFLITS_GARDES);
  await transaction.done;
}

/** At start-up: the kept conflicts join the queue again (those already in it are not shown twice). */
export async function remettreConflitsGardes(file: FileConflits): Promise<void> {
  const base = await baseLocale();
  const gardes = listeDepuis(await base.get(TABLE_META, META_CONFLITS_GARDES));
  const presents = new Set(file.liste().map(opDe));
  file.ajouter(gardes.filter((c) => !presents.has(opDe(c))));
}
