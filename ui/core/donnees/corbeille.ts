// The bin ("Corbeille") of the main device: a deleted record waits here, with who deleted it and
// when, for DUREE_CORBEILLE_MS or until the owner empties the bin. The deletion itself (tombstone,
// journal entry) is unchanged in meaning: the record is gone from its table and from the team's
// devices; "Restaurer" brings it back as a new version, journaled, like any change.
import { ecrireAvecJournal, type TransactionEcriture } from '../journal/ajout-journal';
import type { NomTableModule } from '../modules/types';
import { nouvelUuid } from './uuid';
import { baseLocale, TABLE_CORBEILLE, TABLE_META } from './base-locale';
import { exigerTableModule } from './tables-module';
import { cleTombstone, retirerTombstones } from './tombstones';
import type { Enregistrement, IdEnregistrement } from './types';

export const DUREE_CORBEILLE_MS = 30 * 24 * 60 * 60 * 1000;

export interface EntreeCorbeille {
  readonly cle: string;
  readonly table: NomTableModule;
  readonly id: IdEnregistrement;
  readonly enregistrement: Enregistrement;
  readonly supprime_le: string;
  readonly supprime_par: string;
}

const versionDe = (enregistrement: Enregistrement): number =>
  Number.isSafeInteger(enregistrement.version_enregistrement) && enregistrement.version_enregistrement > 0
    ? enregistrement.version_enregistrement
    : 1;

export const expiree = (entree: EntreeCorbeille, maintenant: Date): boolean =>
  maintenant.getTime() - Date.parse(entree.supprime_le) >= DUREE_CORBEILLE_MS;

// Inside the deletion's transaction: the records as they were, read in the same step as their
// removal. Training records never reach the bin (they are practice, and never leave the device).
export async function mettreEnCorbeille(
  ecriture: TransactionEcriture,
  table: NomTableModule,
  ids: readonly IdEnregistrement[],
  supprimeLe: string,
  supprimePar: string,
): Promise<void> {
  const magasin = ecriture.objectStore(table);
  const corbeille = ecriture.objectStore(TABLE_CORBEILLE);
  await Promise.all(
    ids.map(async (id) => {
      const enregistrement = (await magasin.get(id)) as Enregistrement | undefined;
      if (!enregistrement || enregistrement.est_formation) return;
      const entree: EntreeCorbeille = {
        cle: cleTombstone(table, id),
        table,
        id,
        enregistrement,
        supprime_le: supprimeLe,
        supprime_par: supprimePar,
      };
      await corbeille.put(entree);
    }),
  );
}

// Newest deletion first; what is past its time is left out (and removed by `purgerCorbeille`).
export async function lireCorbeille(maintenant: Date = new Date()): Promise<EntreeCorbeille[]> {
  const base = await baseLocale();
  const entrees = (await base.getAll(TABLE_CORBEILLE)) as EntreeCorbeille[];
  return entrees
    .filter((entree) => !expiree(entree, maintenant))
    .sort((a, b) => b.supprime_le.localeCompare(a.supprime_le));
}

// At start-up: records deleted more than 30 days ago leave the bin for good.
export async function purgerCorbeille(maintenant: Date = new Date()): Promise<number> {
  const base = await baseLocale();
  const transaction = base.transaction(TABLE_CORBEILLE, 'readwrite');
  const entrees = (await transaction.store.getAll()) as EntreeCorbeille[];
  const parties = entrees.filter((entree) => expiree(entree, maintenant));
  await Promise.all([...parties.map((entree) => transaction.store.delete(entree.cle)), transaction.done]);
  return parties.length;
}

// Brings records back from the bin, each as a version above the one deleted, so that every device
// takes it as a change; their tombstones go, and one journal entry per record says who did it.
export async function restaurerDeCorbeille(
  table: NomTableModule,
  ids: readonly IdEnregistrement[],
  utilisateur: string,
): Promise<Enregistrement[]> {
  exigerTableModule(table);
  let prevus: { entree: EntreeCorbeille; restaure: Enregistrement }[] = [];
  const { resultat } = await ecrireAvecJournal<Enregistrement[]>(
    [table, TABLE_META, TABLE_CORBEILLE],
    async (lecture) => {
      const corbeille = lecture.objectStore(TABLE_CORBEILLE);
      const maintenant = new Date().toISOString();
      const entrees = await Promise.all(
        ids.map((id) => corbeille.get(cleTombstone(table, id)) as Promise<EntreeCorbeille | undefined>),
      );
      prevus = entrees
        .filter((entree): entree is EntreeCorbeille => entree !== undefined)
        .map((entree) => ({
          entree,
          restaure: {
            ...entree.enregistrement,
            version_enregistrement: versionDe(entree.enregistrement) + 1,
            op_uuid: nouvelUuid(),
            modifie_le: maintenant,
          },
        }));
      if (prevus.length === 0) return { sansEcriture: [] };
      return {
        contenus: prevus.map(({ restaure }) => ({
          horodatage: maintenant,
          utilisateur,
          action: 'RESTAURATION_CORBEILLE',
          cible: `${table}:${restaure.id}`,
          details: `version=${restaure.version_enregistrement}`,
        })),
      };
    },
    async (ecriture) => {
      const corbeille = ecriture.objectStore(TABLE_CORBEILLE);
      const magasin = ecriture.objectStore(table);
      // Restored twice at once (the undo notice and the bin, say): the second finds nothing.
      const encore = await Promise.all(prevus.map(({ entree }) => corbeille.get(entree.cle)));
      if (encore.some((entree) => entree === undefined)) return null;
      await Promise.all([
        ...prevus.map(({ entree, restaure }) => [corbeille.delete(entree.cle), magasin.put(restaure)]).flat(),
        retirerTombstones(
          ecriture,
          table,
          prevus.map(({ entree }) => entree.id),
        ),
      ]);
      return prevus.map(({ restaure }) => restaure);
    },
  );
  return resultat;
}

// "Vider la corbeille": the owner's act, journaled with the number of records let go.
export async function viderCorbeille(utilisateur: string): Promise<number> {
  const { resultat } = await ecrireAvecJournal<number>(
    [TABLE_CORBEILLE],
    async (lecture) => {
      const nombre = await lecture.objectStore(TABLE_CORBEILLE).count();
      if (nombre === 0) return { sansEcriture: 0 };
      return {
        contenu: {
          horodatage: new Date().toISOString(),
          utilisateur,
          action: 'VIDAGE_CORBEILLE',
          cible: TABLE_CORBEILLE,
          details: `nb=${nombre}`,
        },
      };
    },
    async (ecriture) => {
      const magasin = ecriture.objectStore(TABLE_CORBEILLE);
      const nombre = await magasin.count();
      await magasin.clear();
      return nombre;
    },
  );
  return resultat;
}
