import 'fake-indexeddb/auto';
import { IDBObjectStore as FakeIDBObjectStore } from 'fake-indexeddb';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { lireJournal } from '../journal/stockage-journal';
import { verifierJournal } from '../journal/verifier-journal';
import type { NomTableModule } from '../modules/types';
import { baseLocale, TABLE_META } from './base-locale';
import { META_TOMBSTONES } from './cles-stockage';
import { enregistrer } from './enregistrer';
import { lireParCle, lireTable } from './lectures';
import { supprimer } from './supprimer';
import { lireTombstones } from './tombstones';
import type { Enregistrement, IdEnregistrement } from './types';
import { baseNeuveAChaqueEssai, horlogeA } from './base-neuve-essai';

const PIECES = 'creations_pieces_theatre' as NomTableModule;
const CAISSE = 'tresorerie_scenarel' as NomTableModule;
const id = (texte: string) => texte as IdEnregistrement;

baseNeuveAChaqueEssai();

afterEach(() => {
  vi.restoreAllMocks();
});

describe('enregistrer', () => {
  it('crée une fiche avec un UUID, la version 1 et une entrée CREATION, puis la modifie', async () => {
    horlogeA('2026-12-14T10:00:00.000Z');
    const cree = await enregistrer(
      PIECES,
      { titre_spectacle: 'Les Tambours du Carrefour', duree_minutes: 75 },
      'alice',
    );
    expect(cree.id).toMatch(/^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/);
    expect(cree).toMatchObject({
      version_enregistrement: 1,
      cree_le: '2026-12-14T10:00:00.000Z',
      modifie_le: '2026-12-14T10:00:00.000Z',
      est_exemple: false,
      est_formation: false,
      titre_spectacle: 'Les Tambours du Carrefour',
    });

    vi.setSystemTime(new Date('2026-12-14T10:05:00.000Z'));
    const modifie = await enregistrer(PIECES, { ...cree, duree_minutes: 80, op_uuid: undefined }, 'bruno');
    expect(modifie).toMatchObject({
      id: cree.id,
      version_enregistrement: 2,
      cree_le: '2026-12-14T10:00:00.000Z',
      modifie_le: '2026-12-14T10:05:00.000Z',
      duree_minutes: 80,
    });
    expect(modifie.op_uuid).not.toBe(cree.op_uuid);
    expect(await lireParCle(PIECES, cree.id)).toEqual(modifie);

    const journal = await lireJournal();
    expect(journal.map(({ utilisateur, action, cible, details }) => ({ utilisateur, action, cible, details }))).toEqual(
      [
        {
          utilisateur: 'alice',
          action: 'CREATION',
          cible: `creations_pieces_theatre:${cree.id}`,
          details: 'version=1',
        },
        {
          utilisateur: 'bruno',
          action: 'MODIFICATION',
          cible: `creations_pieces_theatre:${cree.id}`,
          details: 'version=2',
        },
      ],
    );
    expect(journal[1]?.horodatage).toBe('2026-12-14T10:05:00.000Z');
  });

  it('rend la fiche stockée inchangée et ne journalise rien quand l’op_uuid est rejoué', async () => {
    const cree = await enregistrer(PIECES, { id: 'p1', op_uuid: 'op-telephone', titre_spectacle: 'A' }, 'collab_wifi');
    const rejoue = await enregistrer(
      PIECES,
      { id: 'p1', op_uuid: 'op-telephone', titre_spectacle: 'B' },
      'collab_wifi',
    );
    expect(rejoue).toEqual(cree);
    expect(await lireParCle(PIECES, 'p1')).toEqual(cree);
    expect(await lireJournal()).toHaveLength(1);
  });

  it('ignore les versions et horodatages donnés, et garde les champs stockés que les valeurs omettent', async () => {
    horlogeA('2026-12-14T10:00:00.000Z');
    const base = await baseLocale();
    await base.put(PIECES, {
      id: 'p3',
      version_enregistrement: 3,
      cree_le: '2026-01-01T00:00:00.000Z',
      titre_spectacle: 'Ancien titre',
      nb_artistes: 6,
      champ_d_un_autre_ecrivain: 'gardé',
      est_exemple: true,
    });
    const enregistre = await enregistrer(
      PIECES,
      {
        id: 'p3',
        version_enregistrement: 9,
        cree_le: '1999-01-01T00:00:00.000Z',
        modifie_le: 'x',
        titre_spectacle: 'Nouveau',
      },
      'alice',
    );
    expect(enregistre).toMatchObject({
      version_enregistrement: 4,
      cree_le: '2026-01-01T00:00:00.000Z',
      modifie_le: '2026-12-14T10:00:00.000Z',
      titre_spectacle: 'Nouveau',
      nb_artistes: 6,
      champ_d_un_autre_ecrivain: 'gardé',
      est_exemple: true,
    });
    expect((await lireJournal())[0]?.details).toBe('version=4');
  });

  it.each([
    [false, []],
    [true, ['creations_pieces_theatre|p1']],
  ])('recréer une fiche supprimée en formation (%s) laisse les tombstones %j', async (formation, attendu) => {
    await enregistrer(PIECES, { id: 'p1' }, 'alice');
    await supprimer(PIECES, [id('p1')], 'alice');
    const recree = await enregistrer(PIECES, { id: 'p1' }, 'alice', formation);
    expect(recree.est_formation).toBe(formation);
    expect((await lireTombstones()).map((t) => `${t.table}|${t.id}`)).toEqual(attendu);
  });

  it('ne réécrit pas la liste des tombstones quand la fiche enregistrée n’en a aucun', async () => {
    const base = await baseLocale();
    await base.put(TABLE_META, { cle: META_TOMBSTONES, valeur: 'pas une liste' });
    await enregistrer(PIECES, { id: 'p1' }, 'alice');
    expect(await base.get(TABLE_META, META_TOMBSTONES)).toEqual({ cle: META_TOMBSTONES, valeur: 'pas une liste' });
  });

  it('refuse un id qui n’est ni un texte ni un nombre, sans rien écrire', async () => {
    await expect(enregistrer(PIECES, { id: { a: 1 } }, 'alice')).rejects.toThrow('Identifiant de fiche invalide');
    expect(await lireJournal()).toEqual([]);
  });
});

describe('atomicité', () => {
  async function etatComplet(): Promise<unknown> {
    return { pieces: await lireTable(PIECES), meta: await lireTable(TABLE_META), journal: await lireJournal() };
  }

  it('ne laisse ni fiche, ni changement de tombstone, ni entrée du journal quand l’écriture du journal échoue', async () => {
    await enregistrer(PIECES, { id: 'p1', titre_spectacle: 'A' }, 'alice');
    await supprimer(PIECES, [id('p1')], 'alice');
    const avant = await etatComplet();

    // eslint-disable-next-line @typescript-eslint/unbound-method -- called with apply on the right store below
    const ajoutOriginal = FakeIDBObjectStore.prototype.add;
    vi.spyOn(FakeIDBObjectStore.prototype, 'add').mockImplementation(function (this: IDBObjectStore, ...args) {
      if (this.name === 'journal') throw new DOMException('disque plein', 'QuotaExceededError');
      return ajoutOriginal.apply(this, args);
    });
    await expect(enregistrer(PIECES, { id: 'p1', titre_spectacle: 'B' }, 'alice')).rejects.toThrow('disque plein');
    await expect(supprimer(PIECES, [id('p2')], 'alice')).rejects.toThrow('disque plein');
    vi.restoreAllMocks();

    expect(await etatComplet()).toEqual(avant);
    expect(await verifierJournal()).toEqual({ intact: true, total: 2 });
  });

  it('n’écrit rien quand une valeur ne peut pas être stockée', async () => {
    await expect(
      enregistrer(PIECES, { id: 'p1', fonction: (() => 1) as unknown as string }, 'alice'),
    ).rejects.toThrow();
    expect(await etatComplet()).toEqual({ pieces: [], meta: [], journal: [] });
  });

  it('garde versions et chaîne cohérentes quand enregistrements, suppressions et ajouts s’entremêlent', async () => {
    const operations: Promise<unknown>[] = [];
    for (let rang = 0; rang < 10; rang++) {
      operations.push(enregistrer(CAISSE, { id: 'c1', montant_verse: rang }, 'alice'));
      operations.push(enregistrer(CAISSE, { id: `c-${rang}` }, 'bruno'));
      operations.push(supprimer(CAISSE, [id(`c-${rang - 1}`)], 'carla'));
    }
    await Promise.all(operations);
    const c1 = await lireParCle<Enregistrement>(CAISSE, 'c1');
    expect(c1?.version_enregistrement).toBe(10);
    expect(await verifierJournal()).toEqual({ intact: true, total: 30 });
    const versionsC1 = (await lireJournal()).filter((e) => e.cible === 'tresorerie_scenarel:c1').map((e) => e.details);
    expect(versionsC1).toEqual(Array.from({ length: 10 }, (_, rang) => `version=${rang + 1}`));
  });

  it('repart de lectures fraîches quand un autre rédacteur change la fiche pendant le calcul de l’empreinte', async () => {
    await enregistrer(PIECES, { id: 'p1', titre_spectacle: 'A' }, 'alice');
    const base = await baseLocale();
    const digestOriginal = crypto.subtle.digest.bind(crypto.subtle);
    let intrusions = 0;
    // Example generation and restores write records directly, outside the journal lock: here one
    // lands exactly between the read-only phase and the write transaction.
    vi.spyOn(crypto.subtle, 'digest').mockImplementation(async (algorithme, donnees) => {
      if (intrusions++ === 0) {
        const actuel = await lireParCle<Enregistrement>(PIECES, 'p1');
        await base.put(PIECES, { ...actuel, version_enregistrement: 7, note_import: 'importée' });
      }
      return digestOriginal(algorithme, donnees);
    });
    const enregistre = await enregistrer(PIECES, { id: 'p1', titre_spectacle: 'B' }, 'alice');
    expect(intrusions).toBe(2);
    expect(enregistre).toMatchObject({ version_enregistrement: 8, titre_spectacle: 'B', note_import: 'importée' });
    expect(await lireParCle(PIECES, 'p1')).toEqual(enregistre);
    expect((await lireJournal()).map((e) => e.details)).toEqual(['version=1', 'version=8']);
    expect(await verifierJournal()).toEqual({ intact: true, total: 2 });
  });
});

describe('refus des tables qui ne tiennent pas de fiches de module', () => {
  it.each(['comptes', 'parametres', 'journal', 'meta', 'formation', 'inconnue', ''])(
    'refuse %j dans enregistrer et supprimer et n’écrit rien',
    async (table) => {
      const nom = table as NomTableModule;
      await expect(enregistrer(nom, { id: 'x', cle: 'structure' }, 'alice')).rejects.toThrow(
        `La table « ${table} » n'est pas une table de module : écriture refusée.`,
      );
      await expect(supprimer(nom, [id('x')], 'alice')).rejects.toThrow("n'est pas une table de module");
      await expect(supprimer(nom, [], 'alice')).rejects.toThrow("n'est pas une table de module");
      for (const fixe of ['comptes', 'parametres', 'journal', 'meta', 'formation'])
        expect(await lireTable(fixe)).toEqual([]);
    },
  );
});
