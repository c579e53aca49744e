// Deletions made on another installation, received in a sync package. A received deletion wins
// over the local record whatever its version: the other side deleted it knowingly.
import { baseLocale, TABLE_META } from '../donnees/base-locale';
import { ecrireTombstones, fusionnerTombstones, lireTombstonesDans, tombstonesDepuis } from '../donnees/tombstones';
import type { Tombstone } from '../donnees/types';
import { ecrireAvecJournal, type TransactionEcriture, type TransactionLecture } from '../journal/ajout-journal';
import { tableDonnees, tablesDonnees } from '../donnees/tables-donnees';

const TABLES = [...tablesDonnees, TABLE_META];

// Entries naming no table of records or no record are dropped: they could delete nothing here and
// would only crowd out real deletions from the capped list.
export function tombstonesRecevables(valeur: unknown): Tombstone[] {
  return tombstonesDepuis(valeur).filter((tombstone) => tombstone.id !== '' && tableDonnees(tombstone.table));
}

async function presents(
  transaction: TransactionLecture | TransactionEcriture,
  recus: readonly Tombstone[],
): Promise<Tombstone[]> {
  const trouves = await Promise.all(
    recus.map((tombstone) => transaction.objectStore(tombstone.table).getKey(tombstone.id)),
  );
  return recus.filter((_, rang) => trouves[rang] !== undefined);
}

async function supprimerEtFusionner(
  ecriture: TransactionEcriture,
  recus: readonly Tombstone[],
  aSupprimer: Tombstone[],
) {
  await Promise.all(aSupprimer.map((tombstone) => ecriture.objectStore(tombstone.table).delete(tombstone.id)));
  const liste = await lireTombstonesDans(ecriture);
  await ecrireTombstones(ecriture, fusionnerTombstones(liste, recus));
}

// Returns the number of local records deleted. The deletions, the merged list and the journal
// entry commit together.
export async function appliquerTombstones(valeur: unknown, utilisateur: string): Promise<number> {
  const recus = tombstonesRecevables(valeur);
  if (recus.length === 0) return 0;
  let attendus = 0;
  const { resultat } = await ecrireAvecJournal<number>(
    TABLES,
    async (lecture) => {
      attendus = (await presents(lecture, recus)).length;
      if (attendus === 0) return { sansEcriture: 0 };
      return {
        contenu: {
          horodatage: new Date().toISOString(),
          utilisateur,
          action: 'SYNC_TOMBSTONES',
          cible: 'sync_locale',
          details: `nb=${attendus}`,
        },
      };
    },
    async (ecriture) => {
      const aSupprimer = await presents(ecriture, recus);
      // Someone else changed these tables since the entry was sealed: start again.
      if (aSupprimer.length !== attendus) return null;
      await supprimerEtFusionner(ecriture, recus, aSupprimer);
      return aSupprimer.length;
    },
  );
  if (resultat > 0) return resultat;
  // Nothing here to delete: the deletions are still remembered, to pass them on.
  const base = await baseLocale();
  const ecriture = base.transaction(TABLES, 'readwrite');
  await supprimerEtFusionner(ecriture, recus, []);
  await ecriture.done;
  return 0;
}
