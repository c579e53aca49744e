// The example records that let a new user see every module filled in. They are written and
// removed directly, not through `enregistrer` / `supprimer`: they are nobody's data, so they get
// one journal entry per run rather than one per record, and clearing them leaves no tombstone
// that would delete them on other devices.
import { ecrireAvecJournal, type TransactionEcriture, type TransactionLecture } from '../journal/ajout-journal';
import { recalculer } from '../modules/champs-calcules';
import { listeModules } from '../modules/liste-modules';
import type { DefinitionModule, NomTableModule } from '../modules/types';
import type { Enregistrement, IdEnregistrement } from '../donnees/types';

export const CIBLE_EXEMPLES = 'tous_modules';

const tablesModules = listeModules.map((module) => module.table);

export function idExemple(module: DefinitionModule, position: number): IdEnregistrement {
  return `ex-${module.id}-${position}` as IdEnregistrement;
}

function exemplesAStocker(maintenant: string): { table: NomTableModule; enregistrement: Enregistrement }[] {
  return listeModules.flatMap((module) =>
    module.exemples.map((exemple, rang) => {
      const id = idExemple(module, rang + 1);
      const enregistrement: Enregistrement = {
        ...recalculer(module, exemple),
        id,
        op_uuid: `op-${id}`,
        version_enregistrement: 1,
        cree_le: maintenant,
        modifie_le: maintenant,
        est_exemple: true,
        est_formation: false,
      };
      return { table: module.table, enregistrement };
    }),
  );
}

type Transaction = TransactionLecture | TransactionEcriture;

async function absents<T extends { table: NomTableModule; enregistrement: Enregistrement }>(
  transaction: Transaction,
  candidats: readonly T[],
): Promise<T[]> {
  const presents = await Promise.all(
    candidats.map((candidat) => transaction.objectStore(candidat.table).getKey(candidat.enregistrement.id)),
  );
  return candidats.filter((_, rang) => presents[rang] === undefined);
}

// A record already stored under an example's id, example or edited, is never overwritten.
export async function genererExemples(utilisateur: string): Promise<number> {
  const candidats = exemplesAStocker(new Date().toISOString());
  let aEcrire: typeof candidats = [];
  const { resultat } = await ecrireAvecJournal<number>(
    tablesModules,
    async (lecture) => {
      aEcrire = await absents(lecture, candidats);
      return {
        contenu: {
          horodatage: new Date().toISOString(),
          utilisateur,
          action: 'GENERATION_EXEMPLES',
          cible: CIBLE_EXEMPLES,
          details: `nb=${aEcrire.length}`,
        },
      };
    },
    async (ecriture) => {
      // Someone stored one of them meanwhile: the count in the entry would be wrong, start again.
      if ((await absents(ecriture, aEcrire)).length !== aEcrire.length) return null;
      await Promise.all(aEcrire.map(({ table, enregistrement }) => ecriture.objectStore(table).add(enregistrement)));
      return aEcrire.length;
    },
  );
  return resultat;
}

async function clesExemples(transaction: Transaction): Promise<string[]> {
  const parTable = await Promise.all(
    tablesModules.map(async (table) => {
      const enregistrements = (await transaction.objectStore(table).getAll()) as Enregistrement[];
      return enregistrements.filter((e) => e.est_exemple).map((e) => `${table}\u0000${e.id}`);
    }),
  );
  return parTable.flat().sort();
}

// Only records still marked as examples go: one edited in the form has become real and stays.
export async function effacerExemples(utilisateur: string): Promise<number> {
  let lues: string[] = [];
  const { resultat } = await ecrireAvecJournal<number>(
    tablesModules,
    async (lecture) => {
      lues = await clesExemples(lecture);
      return {
        contenu: {
          horodatage: new Date().toISOString(),
          utilisateur,
          action: 'EFFACEMENT_EXEMPLES',
          cible: CIBLE_EXEMPLES,
          details: `nb=${lues.length}`,
        },
      };
    },
    async (ecriture) => {
      const actuelles = await clesExemples(ecriture);
      if (actuelles.join('\n') !== lues.join('\n')) return null;
      await Promise.all(
        actuelles.map((cle) => {
          const [table = '', id = ''] = cle.split('\u0000');
          return ecriture.objectStore(table).delete(id);
        }),
      );
      return actuelles.length;
    },
  );
  return resultat;
}
