import 'fake-indexeddb/auto';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { baseLocale } from '../donnees/base-locale';
import { enregistrer } from '../donnees/enregistrer';
import { lireTable } from '../donnees/lectures';
import { supprimer } from '../donnees/supprimer';
import { lireTombstones } from '../donnees/tombstones';
import type { Enregistrement, IdEnregistrement } from '../donnees/types';
import { base64VersOctets } from '../hote/base64';
import { lireJournal } from '../journal/stockage-journal';
import type { NomTableModule } from '../modules/types';
import { creerFileConflits } from './file-conflits';
import { exporterPaquet, importerPaquet, MESSAGE_PAQUET_INVALIDE } from './paquet';
import { resoudreConflit } from './resolution';
import { baseNeuveAChaqueEssai } from '../donnees/base-neuve-essai';

const enregistrements: { nomFichier: string; texte: string }[] = [];
vi.mock('../hote/enregistrer-fichier', () => ({
  enregistrerFichier: (demande: { nomFichier: string; contenuBase64: string }) => {
    enregistrements.push({
      nomFichier: demande.nomFichier,
      texte: new TextDecoder().decode(base64VersOctets(demande.contenuBase64)),
    });
    return Promise.resolve({ ok: true, chemin: 'x', message: 'Fichier enregistré dans : x' });
  },
}));

const CREATIONS = 'creations_pieces_theatre' as NomTableModule;
const MALLES = 'costumes_decors_regie' as NomTableModule;

baseNeuveAChaqueEssai();

beforeEach(() => {
  enregistrements.length = 0;
});

async function poser(table: string, ...liste: Record<string, unknown>[]): Promise<void> {
  const base = await baseLocale();
  for (const enregistrement of liste) await base.put(table, enregistrement);
}

function fiche(id: string, version: number, champs: Record<string, unknown> = {}): Record<string, unknown> {
  return {
    id,
    version_enregistrement: version,
    modifie_le: 'm',
    op_uuid: `op-${id}-${version}`,
    est_formation: false,
    ...champs,
  };
}

function paquet(tables: Record<string, unknown>, tombstones: unknown[] = []): string {
  return JSON.stringify({ version_format: 1, appareil_emetteur: 'autre', genere_le: 'x', tables, tombstones });
}

describe('exporterPaquet', () => {
  it('écrit un JSON indenté de deux espaces dans l’ordre des champs, sans fiches de formation, avec chaque tombstone', async () => {
    await enregistrer(CREATIONS, { id: 'vraie', titre: 'Antigone' }, 'alice');
    await poser(CREATIONS, { ...fiche('formation', 1), est_formation: true });
    await supprimer(MALLES, ['m1', 'm2'] as IdEnregistrement[], 'alice');

    const resultat = await exporterPaquet();
    expect(resultat.message).toBe(
      'Paquet de synchronisation exporté (incluant 2 suppression(s)). Fichier enregistré dans : x',
    );
    const [{ nomFichier, texte }] = enregistrements as [{ nomFichier: string; texte: string }];
    expect(nomFichier).toMatch(/^sync-the-\d{13}\.json$/);
    expect(texte.split('\n')[1]).toBe('  "version_format": 1,');
    const lu = JSON.parse(texte) as Record<string, unknown> & { tables: Record<string, { id: string }[]> };
    expect(Object.keys(lu)).toEqual(['version_format', 'appareil_emetteur', 'genere_le', 'tables', 'tombstones']);
    expect(Object.keys(lu.tables)).toHaveLength(6);
    expect(lu.tables[CREATIONS]?.map((r) => r.id)).toEqual(['vraie']);
    expect(lu['tombstones']).toEqual(await lireTombstones());
  });
});

describe('importerPaquet', () => {
  it('refuse tout un paquet dont un montant ne se garde pas exactement : rien n’est supprimé ni changé', async () => {
    await poser(CREATIONS, fiche('gardee', 1, { budget_montage: 1500 }));
    const texte = paquet({ [CREATIONS]: [fiche('gardee', 2, { budget_montage: 0 }), fiche('neuve', 1)] }, [
      { table: CREATIONS, id: 'gardee', deleted_at: 't', deleted_by: 'b' },
    ]).replace('"budget_montage":0', '"budget_montage":99999999999999999999999');
    const resultat = await importerPaquet(texte, 'alice', creerFileConflits());
    expect(resultat).toEqual({
      ok: false,
      message:
        "Fichier de synchronisation refusé : il contient le nombre 99999999999999999999999, qu'aucune fiche ne peut garder exactement (au plus 9 007 199 254 740 991 pour un nombre entier, 15 chiffres significatifs pour un nombre décimal). Rien n'a été importé.",
    });
    expect(await lireTable(CREATIONS)).toEqual([fiche('gardee', 1, { budget_montage: 1500 })]);
    expect(await lireTombstones()).toEqual([]);
  });

  it('applique d’abord les tombstones, stocke les fiches ajoutées et plus récentes telles que reçues, met en file les conflits de même version', async () => {
    await poser(
      CREATIONS,
      fiche('plus-haute', 9),
      fiche('remplacee', 1, { titre: 'Ancien' }),
      fiche('disputee', 3, { statut: 'A' }),
      fiche('basse', 5),
    );
    const file = creerFileConflits();
    const recue = fiche('remplacee', 2, { titre: 'Nouveau' });
    const texte = paquet(
      {
        [CREATIONS]: [
          fiche('neuve', 1),
          recue,
          fiche('disputee', 3, { statut: 'B' }),
          fiche('basse', 4),
          { titre: 'sans id' },
        ],
      },
      [
        { table: CREATIONS, id: 'plus-haute', deleted_at: 't', deleted_by: 'b' },
        { table: MALLES, id: 'inconnue', deleted_at: 't', deleted_by: 'b' },
      ],
    );
    const resultat = await importerPaquet(texte, 'alice', file);
    expect(resultat).toMatchObject({
      ok: true,
      message: 'Synchronisation : 1 ajouté(s), 1 mis à jour, 1 supprimé(s), 1 conflit(s) à arbitrer.',
    });
    const stockes = new Map((await lireTable<Enregistrement>(CREATIONS)).map((r) => [r.id as string, r]));
    // Deleted although its local version was higher.
    expect(stockes.has('plus-haute')).toBe(false);
    expect(stockes.get('remplacee')).toEqual(recue);
    expect(stockes.get('basse')?.version_enregistrement).toBe(5);
    expect([...stockes.values()].every((r) => typeof r.id === 'string')).toBe(true);
    expect(stockes.size).toBe(4);
    expect(file.liste().map((c) => c.id)).toEqual(['disputee']);
    expect((await lireTombstones()).map((t) => t.id)).toEqual(['plus-haute', 'inconnue']);
    const journal = await lireJournal();
    expect(journal.filter((e) => e.action === 'SYNC_TOMBSTONES')).toMatchObject([
      { cible: 'sync_locale', details: 'nb=1' },
    ]);

    // The same package again: nothing new, the unresolved conflict comes back, no second deletion entry.
    file.vider();
    const encore = await importerPaquet(texte, 'alice', file);
    expect(encore.message).toBe('Synchronisation : 0 ajouté(s), 0 mis à jour, 0 supprimé(s), 1 conflit(s) à arbitrer.');
    expect((await lireJournal()).filter((e) => e.action === 'SYNC_TOMBSTONES')).toHaveLength(1);
  });

  it('un tombstone d’une fiche absente ne supprime rien, ne journalise rien, mais est retenu', async () => {
    const resultat = await importerPaquet(
      paquet({}, [{ table: MALLES, id: 'm9', deleted_at: 't', deleted_by: 'b' }]),
      'alice',
      creerFileConflits(),
    );
    expect(resultat.message).toBe(
      'Synchronisation : 0 ajouté(s), 0 mis à jour, 0 supprimé(s), 0 conflit(s) à arbitrer.',
    );
    expect(await lireJournal()).toEqual([]);
    expect(await lireTombstones()).toEqual([{ table: MALLES, id: 'm9', deleted_at: 't', deleted_by: 'b' }]);
  });

  it.each([['pas du json'], ['[1,2]'], ['{"tables": []}']])('refuse %s avec le message en français', async (texte) => {
    expect(await importerPaquet(texte, 'alice', creerFileConflits())).toEqual({
      ok: false,
      message: MESSAGE_PAQUET_INVALIDE,
    });
  });
});

describe('deux installations modifient une fiche échangée par paquet', () => {
  // Both sides start from the record as the last package carried it (version 3).
  const BASE = fiche('p1', 3, { titre: 'Antigone', lieu: 'Brazzaville' });
  it.each<[string, Record<string, unknown>, Record<string, unknown>, Record<string, unknown>, number, string[]]>([
    [
      'champs différents : fusionnés et journalisés',
      fiche('p1', 4, { titre: 'Antigone (ici)', lieu: 'Brazzaville' }),
      fiche('p1', 5, { titre: 'Antigone', lieu: 'Dolisie' }),
      { titre: 'Antigone (ici)', lieu: 'Dolisie', version_enregistrement: 6 },
      0,
      ['MODIFICATION version=6;fusion=titre'],
    ],
    [
      'même champ, la version distante plus récente : conflit au lieu de remplacer en silence',
      fiche('p1', 4, { titre: 'Antigone (ici)', lieu: 'Brazzaville' }),
      fiche('p1', 5, { titre: 'Antigone (là-bas)', lieu: 'Brazzaville' }),
      { titre: 'Antigone (ici)', version_enregistrement: 4 },
      1,
      [],
    ],
    [
      'rien changé ici depuis l’échange : la version distante remplace, comme avant',
      BASE,
      fiche('p1', 4, { titre: 'Antigone', lieu: 'Dolisie' }),
      { lieu: 'Dolisie', version_enregistrement: 4 },
      0,
      [],
    ],
  ])('%s', async (_, local, distant, attendu, nbConflits, journal) => {
    await poser(CREATIONS, BASE);
    await exporterPaquet();
    await poser(CREATIONS, local);
    const avant = (await lireJournal()).length;
    const file = creerFileConflits();
    await importerPaquet(paquet({ [CREATIONS]: [distant] }), 'alice', file);
    expect((await lireTable(CREATIONS))[0]).toMatchObject(attendu);
    expect(file.liste()).toHaveLength(nbConflits);
    expect((await lireJournal()).slice(avant).map((e) => `${e.action} ${e.details}`)).toEqual(journal);
  });
});

describe('resoudreConflit', () => {
  it.each([
    ['local', 'CONFLIT_RESOLU_LOCAL', 'A', 'version locale conservée'],
    ['distant', 'CONFLIT_RESOLU_DISTANT', 'B', 'version distante appliquée'],
  ] as const)(
    'garder la version « %s » stocke la version 4 avec un nouvel op_uuid et la journalise',
    async (choix, action, statut, issue) => {
      await poser(CREATIONS, fiche('disputee-0123456789', 3, { statut: 'A' }));
      const file = creerFileConflits();
      await importerPaquet(paquet({ [CREATIONS]: [fiche('disputee-0123456789', 3, { statut: 'B' })] }), 'alice', file);
      const [conflit] = file.liste();
      if (!conflit) throw new Error('conflit attendu');
      expect(await resoudreConflit(conflit, choix, 'alice')).toBe(`Conflit résolu sur disputee-0 (${issue}).`);
      const [stockee] = await lireTable<Enregistrement>(CREATIONS);
      expect(stockee).toMatchObject({ statut, version_enregistrement: 4 });
      expect(stockee?.op_uuid).toMatch(/^[0-9a-f-]{36}$/);
      expect((await lireJournal()).at(-1)).toMatchObject({
        action,
        cible: `${CREATIONS}:disputee-0123456789`,
        details: 'version=4',
      });
    },
  );
});
