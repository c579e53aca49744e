import 'fake-indexeddb/auto';
import { describe, expect, it, vi } from 'vitest';
import { lireJournal } from '../journal/stockage-journal';
import type { NomTableModule } from '../modules/types';
import { baseLocale, TABLE_META } from './base-locale';
import { META_TOMBSTONES } from './cles-stockage';
import { enregistrer } from './enregistrer';
import { lireTable } from './lectures';
import { supprimer } from './supprimer';
import { lireTombstones, MAX_TOMBSTONES } from './tombstones';
import type { IdEnregistrement, Tombstone } from './types';
import { baseNeuveAChaqueEssai, horlogeA } from './base-neuve-essai';

const MALLES = 'costumes_decors_regie' as NomTableModule;
const ids = (...textes: string[]) => textes as IdEnregistrement[];

baseNeuveAChaqueEssai();

describe('supprimer', () => {
  it('supprime les ids stockés, se souvient de chaque id listé et journalise une suppression groupée', async () => {
    await enregistrer(MALLES, { id: 'm1' }, 'alice');
    await enregistrer(MALLES, { id: 'm3' }, 'alice');
    horlogeA('2026-12-14T12:00:00.000Z');
    expect(await supprimer(MALLES, ids('m1', 'absente'), 'bruno')).toBe(2);

    expect((await lireTable<{ id: string }>(MALLES)).map((r) => r.id)).toEqual(['m3']);
    expect(await lireTombstones()).toEqual([
      { table: MALLES, id: 'm1', deleted_at: '2026-12-14T12:00:00.000Z', deleted_by: 'bruno' },
      { table: MALLES, id: 'absente', deleted_at: '2026-12-14T12:00:00.000Z', deleted_by: 'bruno' },
    ]);
    expect((await lireJournal()).at(-1)).toMatchObject({
      utilisateur: 'bruno',
      action: 'SUPPRESSION_GROUPEE',
      cible: 'costumes_decors_regie',
      details: 'nb=2',
      horodatage: '2026-12-14T12:00:00.000Z',
    });
  });

  it('rend 0 et n’écrit rien pour une liste vide', async () => {
    expect(await supprimer(MALLES, [], 'alice')).toBe(0);
    expect(await lireJournal()).toEqual([]);
    expect(await lireTable(TABLE_META)).toEqual([]);
  });

  it('garde la première place d’une fiche supprimée deux fois, avec l’heure et l’utilisateur de la seconde', async () => {
    horlogeA('2026-12-14T12:00:00.000Z');
    await supprimer(MALLES, ids('m1'), 'alice');
    await supprimer(MALLES, ids('m2'), 'alice');
    vi.setSystemTime(new Date('2026-12-14T13:00:00.000Z'));
    await supprimer(MALLES, ids('m1'), 'bruno');
    expect(await lireTombstones()).toEqual([
      { table: MALLES, id: 'm1', deleted_at: '2026-12-14T13:00:00.000Z', deleted_by: 'bruno' },
      { table: MALLES, id: 'm2', deleted_at: '2026-12-14T12:00:00.000Z', deleted_by: 'alice' },
    ]);
  });

  it('garde au plus 2000 tombstones, en retirant d’abord les plus anciens', async () => {
    const pleine: Tombstone[] = Array.from({ length: MAX_TOMBSTONES }, (_, rang) => ({
      table: MALLES,
      id: `t${rang}` as IdEnregistrement,
      deleted_at: '2026-01-01T00:00:00.000Z',
      deleted_by: 'alice',
    }));
    const base = await baseLocale();
    await base.put(TABLE_META, { cle: META_TOMBSTONES, valeur: pleine });

    // Deleting again an id already listed neither grows the list nor drops anything.
    await supprimer(MALLES, ids('t5'), 'bruno');
    let liste = await lireTombstones();
    expect(liste).toHaveLength(MAX_TOMBSTONES);
    expect(liste[5]?.deleted_by).toBe('bruno');

    await supprimer(MALLES, ids('nouvelle-1', 'nouvelle-2'), 'bruno');
    liste = await lireTombstones();
    expect(liste).toHaveLength(MAX_TOMBSTONES);
    expect(liste.slice(0, 2).map((t) => t.id)).toEqual(['t2', 't3']);
    expect(liste.slice(-2).map((t) => t.id)).toEqual(['nouvelle-1', 'nouvelle-2']);
  });

  it.each([
    ['une fiche absente', undefined],
    ['une valeur qui n’est pas une liste', { pas: 'une liste' }],
    ['des entrées sans table ni id', [{ table: 1 }, 'texte', null]],
  ])('prend %s pour une liste de tombstones vide', async (_cas, valeur) => {
    const base = await baseLocale();
    if (valeur !== undefined) await base.put(TABLE_META, { cle: META_TOMBSTONES, valeur });
    expect(await lireTombstones()).toEqual([]);
    await supprimer(MALLES, ids('m1'), 'alice');
    expect((await lireTombstones()).map((t) => t.id)).toEqual(['m1']);
  });
});
