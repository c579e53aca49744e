import 'fake-indexeddb/auto';
import { createHash } from 'node:crypto';
import { IDBFactory } from 'fake-indexeddb';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { baseLocale, fermerBaseLocale, TABLE_JOURNAL } from '../donnees/base-locale';
import { EMPREINTE_INITIALE, sha256Hex, sha256HexEnLots, TAILLE_LOT_EMPREINTES } from './empreinte';
import type { EntreeJournal } from './entree-journal';
import { journaliser } from './journaliser';
import { dernieresEntrees, lireJournal, parcourirJournal } from './stockage-journal';
import { verifierJournal } from './verifier-journal';

beforeEach(() => {
  fermerBaseLocale();
  globalThis.indexedDB = new IDBFactory();
});

afterEach(() => {
  vi.useRealTimers();
});

function figerHorloge(iso: string): void {
  vi.useFakeTimers({ toFake: ['Date'] });
  vi.setSystemTime(new Date(iso));
}

async function journaliserSerie(nombre: number): Promise<EntreeJournal[]> {
  const entrees: EntreeJournal[] = [];
  for (let rang = 0; rang < nombre; rang++)
    entrees.push(await journaliser('alice', 'MAJ_PARAMETRES', 'structure', `n=${rang}`));
  return entrees;
}

// Tampering goes straight to the table, as someone editing the database by hand would.
async function modifierStockee(id: string, modification: Record<string, string>): Promise<void> {
  const base = await baseLocale();
  const stockee = (await base.get(TABLE_JOURNAL, id)) as Record<string, unknown>;
  await base.put(TABLE_JOURNAL, { ...stockee, ...modification });
}

describe('empreinte', () => {
  it('matches a vector computed outside the code, UTF-8 and "|" included', async () => {
    // printf '%s' "<64 zeros>|2026-12-14T13:30:00.000Z|proprietaire|INITIALISATION|appareil_maitre|Compagnie Zurid | Théâtre" | sha256sum
    const texte = `${'0'.repeat(64)}|2026-12-14T13:30:00.000Z|proprietaire|INITIALISATION|appareil_maitre|Compagnie Zurid | Théâtre`;
    expect(await sha256Hex(texte)).toBe('80b578d8bdcac602f827aee06962cc3c9fcbea41c19323d4bf3d074462bbea4c');
  });

  it('gives in batches what an independent SHA-256 gives, across a batch boundary', async () => {
    const textes = Array.from({ length: TAILLE_LOT_EMPREINTES + 3 }, (_, rang) => `entrée ${rang} | é`);
    const attendu = textes.map((texte) => createHash('sha256').update(texte, 'utf8').digest('hex'));
    expect(await sha256HexEnLots(textes)).toEqual(attendu);
  });
});

describe('journaliser', () => {
  it('chains the first entry from 64 zeros with the hash of the six joined parts', async () => {
    figerHorloge('2026-12-14T13:30:00.000Z');
    const entree = await journaliser('proprietaire', 'INITIALISATION', 'appareil_maitre', 'Compagnie Zurid | Théâtre');
    expect(entree).toMatchObject({
      horodatage: '2026-12-14T13:30:00.000Z',
      utilisateur: 'proprietaire',
      action: 'INITIALISATION',
      cible: 'appareil_maitre',
      details: 'Compagnie Zurid | Théâtre',
      hash_precedent: EMPREINTE_INITIALE,
      hash_courant: '80b578d8bdcac602f827aee06962cc3c9fcbea41c19323d4bf3d074462bbea4c',
    });
    expect(entree.id).toMatch(/^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/);
    // The stored entry is exactly the returned one: the append counter stays invisible.
    expect(await lireJournal()).toEqual([entree]);
    expect(Object.keys(entree)).toEqual([
      'id',
      'horodatage',
      'utilisateur',
      'action',
      'cible',
      'details',
      'hash_precedent',
      'hash_courant',
    ]);
  });

  it('keeps append order for equal and backward timestamps', async () => {
    figerHorloge('2026-12-14T10:00:00.000Z');
    await journaliser('alice', 'MAJ_PARAMETRES', 'structure', 'premier');
    await journaliser('alice', 'MAJ_PARAMETRES', 'structure', 'même milliseconde');
    vi.setSystemTime(new Date('2026-12-14T09:00:00.000Z'));
    await journaliser('alice', 'MAJ_PARAMETRES', 'structure', 'horloge reculée');
    await journaliser('alice', 'MAJ_PARAMETRES', 'structure', 'encore');

    const details = (await lireJournal()).map((entree) => entree.details);
    expect(details).toEqual(['premier', 'même milliseconde', 'horloge reculée', 'encore']);
    expect((await dernieresEntrees(2)).map((entree) => entree.details)).toEqual(['encore', 'horloge reculée']);
    expect(await verifierJournal()).toEqual({ intact: true, total: 4 });
  });

  it('never chains two concurrent appends to the same predecessor', async () => {
    const ecrivains = Array.from({ length: 40 }, (_, rang) =>
      journaliser(`ecrivain${rang % 4}`, 'SYNC_TOMBSTONES', 'sync_locale', `nb=${rang}`),
    );
    await Promise.all(ecrivains);
    const entrees = await lireJournal();
    expect(new Set(entrees.map((entree) => entree.hash_precedent)).size).toBe(40);
    expect(await verifierJournal()).toEqual({ intact: true, total: 40 });
  });

  it('keeps the chain whole when another page appends through its own connection and lock', async () => {
    // A fresh copy of the modules has its own lock and connection: only the check of the
    // chain's head inside the write transaction keeps the two pages apart.
    vi.resetModules();
    const autrePage = await import('./journaliser');
    const appends = Array.from({ length: 30 }, (_, rang) =>
      (rang % 2 === 0 ? journaliser : autrePage.journaliser)('alice', 'MAJ_PARAMETRES', 'structure', `n=${rang}`),
    );
    await Promise.all(appends);
    expect(await verifierJournal()).toEqual({ intact: true, total: 30 });
  });
});

describe('parcourirJournal', () => {
  it.each([1, 3, 7, 8])('delivers every entry exactly once in slices of %d', async (taille) => {
    const entrees = await journaliserSerie(7);
    const tranches: number[] = [];
    const vus: string[] = [];
    await parcourirJournal((tranche) => {
      tranches.push(tranche.length);
      vus.push(...tranche.map((entree) => entree.id));
    }, taille);
    expect(vus.sort()).toEqual(entrees.map((entree) => entree.id).sort());
    expect(tranches.every((longueur) => longueur <= taille)).toBe(true);
  });
});

describe('dernieresEntrees', () => {
  it.each([
    [0, []],
    [-1, []],
    [2, ['n=4', 'n=3']],
    [80, ['n=4', 'n=3', 'n=2', 'n=1', 'n=0']],
  ])('with n = %d gives the newest entries first', async (n, attendu) => {
    await journaliserSerie(5);
    expect((await dernieresEntrees(n)).map((entree) => entree.details)).toEqual(attendu);
  });
});

describe('verifierJournal', () => {
  it('reports an empty journal as intact with 0 entries', async () => {
    expect(await verifierJournal()).toEqual({ intact: true, total: 0 });
  });

  it.each([
    ['details', 'n=99'],
    ['horodatage', '2000-01-01T00:00:00.000Z'],
    ['utilisateur', 'mallory'],
    ['action', 'CREATION'],
    ['cible', 'autre'],
    ['hash_precedent', EMPREINTE_INITIALE],
    ['hash_courant', 'f'.repeat(64)],
  ])('finds a changed %s at its 0-based position', async (champ, valeur) => {
    const entrees = await journaliserSerie(5);
    await modifierStockee(entrees[2]?.id ?? '', { [champ]: valeur });
    expect(await verifierJournal()).toEqual({ intact: false, total: 5, anomalieIndex: 2 });
  });

  it('finds a removed entry at the position of the one after it, but not a removed last entry', async () => {
    const entrees = await journaliserSerie(5);
    const base = await baseLocale();
    await base.delete(TABLE_JOURNAL, entrees[1]?.id ?? '');
    expect(await verifierJournal()).toEqual({ intact: false, total: 4, anomalieIndex: 1 });
    await base.delete(TABLE_JOURNAL, entrees[4]?.id ?? '');
    expect(await verifierJournal()).toEqual({ intact: false, total: 3, anomalieIndex: 1 });
  });

  it('does not notice the removal of the last entry', async () => {
    const entrees = await journaliserSerie(3);
    const base = await baseLocale();
    await base.delete(TABLE_JOURNAL, entrees[2]?.id ?? '');
    expect(await verifierJournal()).toEqual({ intact: true, total: 2 });
  });
});
