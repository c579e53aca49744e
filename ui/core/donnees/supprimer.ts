// `supprimer`: the one way a user (or a change pulled from a secondary device) deletes records.
// The deletions, their tombstones, their copies in the bin and one journal entry commit together
// or not at all.
import { ecrireAvecJournal } from '../journal/ajout-journal';
import type { EcritureAvecEnregistrement } from './enregistrer';
import type { NomTableModule } from '../modules/types';
import { TABLE_CORBEILLE, TABLE_META } from './base-locale';
import { mettreEnCorbeille } from './corbeille';
import { exigerTableModule } from './tables-module';
import { ecrireTombstones, lireTombstonesDans, marquerTombstones } from './tombstones';
import type { IdEnregistrement } from './types';

// Returns the number of ids given. A tombstone is written for every listed id, stored or not:
// another device may hold a record this one never saw.
export async function supprimer(
  table: NomTableModule,
  ids: readonly IdEnregistrement[],
  utilisateur: string,
  jointe?: EcritureAvecEnregistrement,
): Promise<number> {
  exigerTableModule(table);
  if (ids.length === 0) return 0;
  let maintenant = '';
  await ecrireAvecJournal<true>(
    [table, TABLE_META, TABLE_CORBEILLE],
    () => {
      maintenant = new Date().toISOString();
      return Promise.resolve({
        contenu: {
          horodatage: maintenant,
          utilisateur,
          action: 'SUPPRESSION_GROUPEE',
          cible: table,
          details: `nb=${ids.length}`,
        },
      });
    },
    async (ecriture) => {
      const magasin = ecriture.objectStore(table);
      // The records go to the bin as they were, read before they are removed in this same step.
      await mettreEnCorbeille(ecriture, table, ids, maintenant, utilisateur);
      await Promise.all(ids.map((id) => magasin.delete(id)));
      const liste = await lireTombstonesDans(ecriture);
      await ecrireTombstones(ecriture, marquerTombstones(liste, table, ids, maintenant, utilisateur));
      await jointe?.(ecriture);
      return true;
    },
  );
  return ids.length;
}
