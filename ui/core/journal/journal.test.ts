import 'fake-indexeddb/auto';
import { createHash } from 'node:crypto';
import { describe, expect, it, vi } from 'vitest';
import { baseLocale, TABLE_JOURNAL } from '../donnees/base-locale';
import { baseNeuveAChaqueEssai, horlogeA } from '../donnees/base-neuve-essai';
import { EMPREINTE_INITIALE, sha256Hex, sha256HexEnLots, TAILLE_LOT_EMPREINTES } from './empreinte';
import type { EntreeJournal } from './entree-journal';
import { journaliser } from './journaliser';
import { dernieresEntrees, lireJournal, parcourirJournal } from './stockage-journal';
import { verifierJournal } from './verifier-journal';

baseNeuveAChaqueEssai();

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
  it('retrouve un vecteur calculé hors du code, UTF-8 et « | » compris', async () => {
    // printf '%s' "<64 zeros>|2026-12-14T13:30:00.000Z|proprietaire|INITIALISATION|appareil_maitre|Compagnie Zurid | Théâtre" | sha256sum
    const texte = `${'0'.repeat(64)}|2026-12-14T13:30:00.000Z|proprietaire|INITIALISATION|appareil_maitre|Compagnie Zurid | Théâtre`;
    expect(await sha256Hex(texte)).toBe('80b578d8bdcac602f827aee06962cc3c9fcbea41c19323d4bf3d074462bbea4c');
  });

  it('donne par lots ce que donne un SHA-256 indépendant, à cheval sur une limite de lot', async () => {
    const textes = Array.from({ length: TAILLE_LOT_EMPREINTES + 3 }, (_, rang) => `entrée ${rang} | é`);
    const attendu = textes.map((texte) => createHash('sha256').update(texte, 'utf8').digest('hex'));
    expect(await sha256HexEnLots(textes)).toEqual(attendu);
  });
});

describe('journaliser', () => {
  it('chaîne la première entrée depuis 64 zéros avec l’empreinte des six parties jointes', async () => {
    horlogeA('2026-12-14T13:30:00.000Z');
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

  it('garde l’ordre d’ajout pour des horodatages égaux ou en arrière', async () => {
    horlogeA('2026-12-14T10:00:00.000Z');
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

  it('ne chaîne jamais deux ajouts concurrents au même prédécesseur', async () => {
    const ecrivains = Array.from({ length: 40 }, (_, rang) =>
      journaliser(`ecrivain${rang % 4}`, 'SYNC_TOMBSTONES', 'sync_locale', `nb=${rang}`),
    );
    await Promise.all(ecrivains);
    const entrees = await lireJournal();
    expect(new Set(entrees.map((entree) => entree.hash_precedent)).size).toBe(40);
    expect(await verifierJournal()).toEqual({ intact: true, total: 40 });
  });

  it('garde la chaîne entière quand une autre page ajoute par sa propre connexion et son propre verrou', async () => {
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
  it.each([1, 3, 7, 8])('livre chaque entrée exactement une fois par tranches de %d', async (taille) => {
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
  ])('avec n = %d donne les entrées les plus récentes d’abord', async (n, attendu) => {
    await journaliserSerie(5);
    expect((await dernieresEntrees(n)).map((entree) => entree.details)).toEqual(attendu);
  });
});

describe('verifierJournal', () => {
  it('dit un journal vide intact, avec 0 entrée', async () => {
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
  ])('trouve un %s modifié à sa position comptée depuis 0', async (champ, valeur) => {
    const entrees = await journaliserSerie(5);
    await modifierStockee(entrees[2]?.id ?? '', { [champ]: valeur });
    expect(await verifierJournal()).toEqual({ intact: false, total: 5, anomalieIndex: 2 });
  });

  it('trouve une entrée retirée à la position de la suivante, mais pas une dernière entrée retirée', async () => {
    const entrees = await journaliserSerie(5);
    const base = await baseLocale();
    await base.delete(TABLE_JOURNAL, entrees[1]?.id ?? '');
    expect(await verifierJournal()).toEqual({ intact: false, total: 4, anomalieIndex: 1 });
    await base.delete(TABLE_JOURNAL, entrees[4]?.id ?? '');
    expect(await verifierJournal()).toEqual({ intact: false, total: 3, anomalieIndex: 1 });
  });

  it('ne remarque pas le retrait de la dernière entrée', async () => {
    const entrees = await journaliserSerie(3);
    const base = await baseLocale();
    await base.delete(TABLE_JOURNAL, entrees[2]?.id ?? '');
    expect(await verifierJournal()).toEqual({ intact: true, total: 2 });
  });
});
