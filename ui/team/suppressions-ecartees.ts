// The deletions a collaborator made on the data of before a restore of the main device, which the
// main device did not apply because the restore brought the record back. The owner is told in the
// journal and on the message line; the collaborator on their own device: the main device keeps the
// last ones in its database, hands each account its own with the account in the snapshot (the
// server gives a device only its own account), and each browser tells each one once.
import { estObjet } from '../core/commun/objets';
import { CLE_SUPPRESSIONS_ECARTEES_ANNONCEES, META_SUPPRESSIONS_ECARTEES } from '../core/donnees/cles-stockage';
import { TABLE_META } from '../core/donnees/base-locale';
import { ecrireJson, lireJson, stockageParDefaut, type StockageCles } from '../core/donnees/stockage-local';
import type { TransactionEcriture } from '../core/journal/ajout-journal';
import { libelleTable } from './noms-fiches';

export interface SuppressionEcartee {
  readonly op_uuid: string;
  // The author's login, as the server records it on the change.
  readonly utilisateur: string;
  readonly table: string;
  readonly id: string;
  // The restored record's name, as messages name it.
  readonly nom: string;
}

// The key of the account objects of the snapshot that carries that account's deletions.
export const CHAMP_SUPPRESSIONS_ECARTEES = 'suppressions_ecartees';
// The journal keeps every one; the list only has to outlast a collaborator's next login.
const MAX_SUPPRESSIONS_ECARTEES = 50;
// Operations this browser has told, so that a later session does not tell them again.
const MAX_SUPPRESSIONS_ANNONCEES = 200;

const texte = (valeur: unknown): string => (typeof valeur === 'string' ? valeur : '');

export function suppressionsEcarteesDepuis(valeur: unknown): SuppressionEcartee[] {
  if (!Array.isArray(valeur)) return [];
  return valeur.filter(estObjet).flatMap((s) => {
    const op_uuid = texte(s['op_uuid']);
    const id = texte(s['id']);
    if (op_uuid === '' || id === '') return [];
    return [
      { op_uuid, utilisateur: texte(s['utilisateur']), table: texte(s['table']), id, nom: texte(s['nom']) || id },
    ];
  });
}

/** Kept inside the caller's transaction (the one that journals it), the oldest leaving first. */
export async function garderSuppressionEcartee(
  transaction: TransactionEcriture,
  suppression: SuppressionEcartee,
): Promise<void> {
  const magasin = transaction.objectStore(TABLE_META);
  const stockee = (await magasin.get(META_SUPPRESSIONS_ECARTEES)) as { valeur?: unknown } | undefined;
  const liste = suppressionsEcarteesDepuis(stockee?.valeur).filter((s) => s.op_uuid !== suppression.op_uuid);
  await magasin.put({
    cle: META_SUPPRESSIONS_ECARTEES,
    valeur: [...liste, suppression].slice(-MAX_SUPPRESSIONS_ECARTEES),
  });
}

/** The account as the snapshot carries it: with its own set-aside deletions, when it has some. */
export function compteAvecSuppressions(
  compte: Readonly<Record<string, unknown>>,
  suppressions: readonly SuppressionEcartee[],
): Record<string, unknown> {
  const siennes = suppressions.filter((s) => s.utilisateur !== '' && s.utilisateur === compte['identifiant']);
  return siennes.length > 0 ? { ...compte, [CHAMP_SUPPRESSIONS_ECARTEES]: siennes } : { ...compte };
}

/** Those this browser has not told yet; they are noted as told. Storage failures only repeat a notice. */
export function aAnnoncer(
  suppressions: readonly SuppressionEcartee[],
  stockage: StockageCles | undefined = stockageParDefaut(),
): SuppressionEcartee[] {
  if (suppressions.length === 0) return [];
  const brut = lireJson(CLE_SUPPRESSIONS_ECARTEES_ANNONCEES, stockage);
  const annoncees = Array.isArray(brut) ? brut.filter((op): op is string => typeof op === 'string') : [];
  const nouvelles = suppressions.filter((s) => !annoncees.includes(s.op_uuid));
  if (nouvelles.length > 0) {
    const toutes = [...annoncees, ...nouvelles.map((s) => s.op_uuid)];
    ecrireJson(CLE_SUPPRESSIONS_ECARTEES_ANNONCEES, toutes.slice(-MAX_SUPPRESSIONS_ANNONCEES), stockage);
  }
  return nouvelles;
}

export function avisSuppressionsEcartees(suppressions: readonly SuppressionEcartee[]): string {
  if (suppressions.length === 0) return '';
  const fiches = suppressions.map((s) => `« ${s.nom} » (${libelleTable(s.table)})`).join(', ');
  return suppressions.length === 1
    ? `Suppression non appliquée : une sauvegarde a été restaurée sur l'appareil principal après votre suppression de la fiche ${fiches} ; la fiche restaurée est conservée. Supprimez-la de nouveau si besoin.`
    : `Suppressions non appliquées : une sauvegarde a été restaurée sur l'appareil principal après vos suppressions des fiches ${fiches} ; les fiches restaurées sont conservées. Supprimez-les de nouveau si besoin.`;
}
