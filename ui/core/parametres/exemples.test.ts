import 'fake-indexeddb/auto';
import { describe, expect, it } from 'vitest';
import { baseLocale } from '../donnees/base-locale';
import { enregistrer } from '../donnees/enregistrer';
import { lireParCle, lireTable } from '../donnees/lectures';
import { lireTombstones } from '../donnees/tombstones';
import type { Enregistrement } from '../donnees/types';
import { lireJournal } from '../journal/stockage-journal';
import { verifierJournal } from '../journal/verifier-journal';
import { listeModules, moduleParId } from '../modules/liste-modules';
import { effacerExemples, genererExemples } from './exemples';
import { baseNeuveAChaqueEssai } from '../donnees/base-neuve-essai';

baseNeuveAChaqueEssai();

const table = (id: string) => moduleParId(id)?.table ?? '';

async function tousLesIds(): Promise<string[]> {
  const tables = await Promise.all(listeModules.map((module) => lireTable<Enregistrement>(module.table)));
  return tables
    .flat()
    .map((e) => e.id)
    .sort();
}

const journalExemples = async () => (await lireJournal()).map((e) => `${e.action} ${e.cible} ${e.details}`);

describe('genererExemples', () => {
  it('crée les 15 exemples une fois, puis aucun, en journalisant les deux passages', async () => {
    expect(await genererExemples('alice')).toBe(15);
    expect(await genererExemples('alice')).toBe(0);
    expect(await tousLesIds()).toHaveLength(15);
    expect(await journalExemples()).toEqual([
      'GENERATION_EXEMPLES tous_modules nb=15',
      'GENERATION_EXEMPLES tous_modules nb=0',
    ]);
    expect(await verifierJournal()).toEqual({ intact: true, total: 2 });
  });

  it('stocke chaque exemple avec ses métadonnées et ses champs calculés', async () => {
    await genererExemples('alice');
    const caisse = await lireParCle<Enregistrement>(table('module5'), 'ex-module5-3');
    expect(caisse).toMatchObject({
      id: 'ex-module5-3',
      op_uuid: 'op-ex-module5-3',
      version_enregistrement: 1,
      est_exemple: true,
      est_formation: false,
      reste_a_payer: 200000,
    });
    expect(caisse?.cree_le).toBe(caisse?.modifie_le);
  });

  it('ne recrée qu’un exemple supprimé', async () => {
    await genererExemples('alice');
    const base = await baseLocale();
    await base.delete(table('module2'), 'ex-module2-1');
    expect(await genererExemples('alice')).toBe(1);
    expect(await lireParCle(table('module2'), 'ex-module2-1')).toBeDefined();
  });
});

describe('effacerExemples', () => {
  it('supprime les exemples sauf un modifié, sans tombstones', async () => {
    await genererExemples('alice');
    const editee = await lireParCle<Enregistrement>(table('module1'), 'ex-module1-2');
    await enregistrer(
      table('module1') as never,
      { ...editee, op_uuid: undefined, titre_spectacle: 'Retouché', est_exemple: false },
      'bob',
    );
    await enregistrer(table('module3') as never, { lieu_diffusion: 'Centre culturel' }, 'bob');

    expect(await effacerExemples('alice')).toBe(14);
    const restants = await tousLesIds();
    expect(restants).toHaveLength(2);
    expect(restants).toContain('ex-module1-2');
    expect(await lireTombstones()).toEqual([]);
    expect((await journalExemples()).at(-1)).toBe('EFFACEMENT_EXEMPLES tous_modules nb=14');
    expect(await effacerExemples('alice')).toBe(0);
  });
});
