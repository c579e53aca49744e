// The snapshot of this device's database, as the server is started and fed with it.
import { TABLE_COMPTES } from '../core/donnees/base-locale';
import { META_INVITATIONS, META_SUPPRESSIONS_ECARTEES, PARAMETRE_STRUCTURE } from '../core/donnees/cles-stockage';
import { lireGeneration } from '../core/donnees/generation';
import { lireMeta, lireParametre, lireTable } from '../core/donnees/lectures';
import { lireTombstones } from '../core/donnees/tombstones';
import type { Enregistrement } from '../core/donnees/types';
import { majSnapshotWifi } from '../core/hote/serveur-wifi';
import { tablesDonnees } from '../core/donnees/tables-donnees';
import { structureParDefaut } from '../core/parametres/structure';
import { etatPartage } from './etat-partage';
import { construireSnapshot, type ObjetJson } from './snapshot';

export async function snapshotLocal(): Promise<string> {
  const [tables, comptes, invitationsStockees, tombstones, structureStockee, generation, suppressions] =
    await Promise.all([
      Promise.all(tablesDonnees.map(async (table) => [table, await lireTable<Enregistrement>(table)] as const)),
      // Every account with all its keys: the server checks logins against them.
      lireTable<ObjetJson>(TABLE_COMPTES),
      lireMeta(META_INVITATIONS),
      lireTombstones(),
      lireParametre(PARAMETRE_STRUCTURE),
      lireGeneration(),
      lireMeta(META_SUPPRESSIONS_ECARTEES),
    ]);
  return construireSnapshot({
    tables: Object.fromEntries(tables),
    comptes,
    invitationsStockees,
    invitationsEnMemoire: etatPartage().invitations.map((invitation) => ({ ...invitation })),
    tombstones,
    structureStockee,
    structureParDefaut: { ...structureParDefaut },
    generation,
    suppressionsEcarteesStockees: suppressions,
  });
}

export async function pousserSnapshot(): Promise<void> {
  await majSnapshotWifi(await snapshotLocal());
}
