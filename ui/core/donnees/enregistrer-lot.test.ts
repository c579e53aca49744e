import 'fake-indexeddb/auto';
import { IDBFactory, IDBObjectStore as FakeIDBObjectStore } from 'fake-indexeddb';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { lireJournal } from '../journal/stockage-journal';
import { verifierJournal } from '../journal/verifier-journal';
import type { NomTableModule } from '../modules/types';
import { fermerBaseLocale, TABLE_META } from './base-locale';
import { enregistrer, enregistrerLot } from './enregistrer';
import { lireTable } from './lectures';
import { supprimer } from './supprimer';
import type { IdEnregistrement, ValeursEnregistrement } from './types';
import { baseNeuveAChaqueEssai } from './base-neuve-essai';

const PIECES = 'creations_pieces_theatre' as NomTableModule;

baseNeuveAChaqueEssai();

beforeEach(() => {
  vi.useFakeTimers({ toFake: ['Date'] });
  vi.setSystemTime(new Date('2026-12-14T10:00:00.000Z'));
});

afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
});

async function etat() {
  // Entry ids are random; everything else, hashes included, is fixed by the pinned clock.
  const journal = (await lireJournal()).map((entree) => ({ ...entree, id: '' }));
  return { pieces: await lireTable(PIECES), meta: await lireTable(TABLE_META), journal };
}

// A deleted record coming back (its tombstone goes), a record saved twice in the same batch, a
// replayed operation (no entry) and plain new rows.
async function situationDeDepart(): Promise<void> {
  await enregistrer(PIECES, { id: 'p1', titre_spectacle: 'A' }, 'alice');
  await enregistrer(PIECES, { id: 'p2', titre_spectacle: 'B', op_uuid: 'op-b' }, 'alice');
  await supprimer(PIECES, ['p1' as IdEnregistrement], 'alice');
}
const LIGNES: ValeursEnregistrement[] = [
  { id: 'p1', titre_spectacle: 'A revient', op_uuid: 'op-1' },
  { id: 'p3', titre_spectacle: 'C', op_uuid: 'op-3' },
  { id: 'p2', titre_spectacle: 'B rejouée', op_uuid: 'op-b' },
  { id: 'p3', duree_minutes: 40, op_uuid: 'op-3bis' },
  { id: 'p4', titre_spectacle: 'D', op_uuid: 'op-4' },
];

describe('enregistrerLot', () => {
  it('écrit fiches, tombstones et entrées du journal exactement comme les enregistrements l’un après l’autre', async () => {
    await situationDeDepart();
    for (const ligne of LIGNES) await enregistrer(PIECES, ligne, 'bruno');
    const unParUn = await etat();

    fermerBaseLocale();
    globalThis.indexedDB = new IDBFactory();
    await situationDeDepart();
    const resultat = await enregistrerLot(PIECES, LIGNES, 'bruno');
    expect(await etat()).toEqual(unParUn);
    expect(resultat.map((r) => [r.id, r.version_enregistrement])).toEqual([
      ['p1', 1],
      ['p3', 1],
      ['p2', 1],
      ['p3', 2],
      ['p4', 1],
    ]);
    expect(await verifierJournal()).toEqual({ intact: true, total: 7 });
  });

  it('annonce le scellement de chaque entrée, jusqu’au total', async () => {
    const vus: string[] = [];
    await enregistrerLot(PIECES, [{ titre_spectacle: 'X' }, { titre_spectacle: 'Y' }], 'bruno', false, {
      surScellement: (n, total) => vus.push(`${String(n)}/${String(total)}`),
    });
    expect(vus).toEqual(['1/2', '2/2']);
  });

  it('n’écrit rien du tout quand une entrée ou une valeur échoue au milieu du lot', async () => {
    await situationDeDepart();
    const avant = await etat();
    // eslint-disable-next-line @typescript-eslint/unbound-method -- called with apply on the right store below
    const ajoutOriginal = FakeIDBObjectStore.prototype.add;
    let ajouts = 0;
    vi.spyOn(FakeIDBObjectStore.prototype, 'add').mockImplementation(function (this: IDBObjectStore, ...args) {
      if (this.name === 'journal' && ++ajouts === 3) throw new DOMException('disque plein', 'QuotaExceededError');
      return ajoutOriginal.apply(this, args);
    });
    await expect(enregistrerLot(PIECES, LIGNES, 'bruno')).rejects.toThrow('disque plein');
    vi.restoreAllMocks();
    expect(await etat()).toEqual(avant);

    const illisible = { titre_spectacle: 'E', fonction: (() => 1) as unknown as string };
    await expect(enregistrerLot(PIECES, [{ titre_spectacle: 'D' }, illisible], 'bruno')).rejects.toThrow();
    expect(await etat()).toEqual(avant);
    expect(await verifierJournal()).toEqual({ intact: true, total: 3 });
  });
});
