// @vitest-environment happy-dom
import { beforeEach, describe, expect, it } from 'vitest';
import { creerFileConflits } from '../core/synchro/file-conflits';
import { tableDuModule } from '../core/contrats/tables-modules';
import type { ResultatEnvoi, ResultatLecture } from './client-wifi';
import { ajouterFileHorsLigne, lireFileHorsLigne, tablesAvecFile, type MutationWifi } from './file-hors-ligne';
import { creerSessionSecondaire, type Client } from './session-secondaire';

const TABLE = tableDuModule('module1');
const CLE_FILE = 'korvel-wifi-offline-queue';

const upsert = (op: string, id: string, extra: Record<string, unknown> = {}): MutationWifi => ({
  op_uuid: op,
  type: 'upsert',
  table: TABLE,
  record: { id, ...extra },
  base_version: 1,
  cree_le: '2026-11-20T10:00:00.000Z',
});

const SNAPSHOT: ResultatLecture = {
  ok: true,
  compte: { id: 'c1', identifiant: 'koffi', nom_complet: 'Koffi', role: 'gestionnaire' },
  tables: { [TABLE]: [{ id: 'a', titre: 'serveur' }] },
};

// A server answering each change by the rule given, and counting what it was sent.
function serveur(repondre: (mutation: MutationWifi, force: boolean) => ResultatEnvoi) {
  const envoyes: { mutation: MutationWifi; force: boolean }[] = [];
  const lectures: string[] = [];
  const client: Client = {
    lireSnapshotWifi: (jeton) => {
      lectures.push(jeton);
      return Promise.resolve(SNAPSHOT);
    },
    envoyerMutation: (_, mutation, force) => {
      envoyes.push({ mutation, force: force === true });
      return Promise.resolve(repondre(mutation, force === true));
    },
    deconnexionWifi: () => Promise.resolve(),
    oublierJeton: () => undefined,
  };
  return { client, envoyes, lectures };
}

async function sessionOuverte(client: Client, conflits = creerFileConflits()) {
  const session = creerSessionSecondaire({ client, conflits });
  await session.ouvrir('jeton', { compte: SNAPSHOT['compte'] });
  return session;
}

const ops = () => lireFileHorsLigne().map((m) => m.op_uuid);

beforeEach(() => {
  localStorage.clear();
});

describe("file d'attente hors ligne", () => {
  it.each([
    ['absente', null],
    ['illisible', '{pas du json'],
    ['pas une liste', '{"op_uuid":"x"}'],
  ])('se lit vide quand elle est %s', (_, stockee) => {
    if (stockee !== null) localStorage.setItem(CLE_FILE, stockee);
    expect(lireFileHorsLigne()).toEqual([]);
  });

  it('ne garde qu’une fois un même op_uuid, à sa dernière place', () => {
    ajouterFileHorsLigne(upsert('op-1', 'a', { v: 1 }));
    ajouterFileHorsLigne(upsert('op-2', 'b'));
    ajouterFileHorsLigne(upsert('op-1', 'a', { v: 2 }));
    expect(lireFileHorsLigne().map((m) => [m.op_uuid, m.record?.['v']])).toEqual([
      ['op-2', undefined],
      ['op-1', 2],
    ]);
  });

  it('pose les changements non envoyés sur les tables reçues : remplacement, ajout en tête, suppression', () => {
    const tables = tablesAvecFile({ [TABLE]: [{ id: 'a', v: 0 }, { id: 'b' }] }, [
      upsert('1', 'a', { v: 1 }),
      upsert('2', 'c'),
      { op_uuid: '3', type: 'delete', table: TABLE, id: 'b', cree_le: '' },
    ]);
    expect(tables[TABLE]).toEqual([{ id: 'c' }, { id: 'a', v: 1 }]);
    // A module table the answer lacks is shown empty.
    expect(tables[tableDuModule('module2')]).toEqual([]);
  });
});

describe('envoi de la file', () => {
  const hors = { ok: false, horsLigne: true };
  it.each<[string, (n: number) => ResultatEnvoi, string[]]>([
    ['réseau perdu au premier envoi : les trois restent', () => hors, ['op-1', 'op-2', 'op-3']],
    [
      'réseau perdu au deuxième : le deuxième et le troisième restent',
      (n) => (n === 1 ? { ok: true } : hors),
      ['op-2', 'op-3'],
    ],
    [
      'refus 403 : retiré sans message, les autres partent',
      (n) => (n === 1 ? { ok: false, erreur: 'Rôle' } : { ok: true }),
      [],
    ],
    ['conflit : la demande répondue quitte la file', () => ({ ok: false, conflit: true, current: { id: 'a' } }), []],
  ])('%s', async (_, regle, restants) => {
    let n = 0;
    const { client } = serveur(() => regle(++n));
    const conflits = creerFileConflits();
    const session = await sessionOuverte(client, conflits);
    for (const op of ['op-1', 'op-2', 'op-3']) ajouterFileHorsLigne(upsert(op, 'a'));
    await session.viderFile();
    expect(ops()).toEqual(restants);
    expect(session.etat().file.map((m) => m.op_uuid)).toEqual(restants);
    expect(session.etat().connecte).toBe(restants.length === 0);
  });

  it('laisse la file intacte et ferme la session quand le serveur la dit révoquée', async () => {
    const { client } = serveur(() => ({ ok: false, revoque: true, erreur: 'Session révoquée par le Propriétaire.' }));
    const session = await sessionOuverte(client);
    ajouterFileHorsLigne(upsert('op-1', 'a'));
    ajouterFileHorsLigne(upsert('op-2', 'b'));
    await session.viderFile();
    expect(ops()).toEqual(['op-1', 'op-2']);
    expect(session.etat()).toMatchObject({
      jeton: '',
      compte: undefined,
      message: 'Session révoquée par le Propriétaire.',
    });
  });

  it('garde un changement mis en file pendant l’envoi', async () => {
    const { client } = serveur((mutation) => {
      if (mutation.op_uuid === 'op-1') ajouterFileHorsLigne(upsert('op-tard', 'z'));
      return { ok: true };
    });
    const session = await sessionOuverte(client);
    ajouterFileHorsLigne(upsert('op-1', 'a'));
    await session.viderFile();
    expect(ops()).toEqual(['op-tard']);
  });
});

describe("envoi d'un changement des écrans", () => {
  it('hors ligne : met en file, montre la fiche en tête et passe hors ligne', async () => {
    const { client } = serveur(() => ({ ok: false, horsLigne: true }));
    const session = await sessionOuverte(client);
    const resultat = await session.muter({
      type: 'upsert',
      table: TABLE,
      record: { id: 'n', op_uuid: 'op-n' },
      base_version: 0,
    });
    expect(resultat).toMatchObject({
      ok: true,
      horsLigne: true,
      message: 'Hors ligne : opération mise en brouillon local et sera synchronisée au retour du Wi-Fi.',
    });
    expect(ops()).toEqual(['op-n']);
    expect(session.etat().connecte).toBe(false);
    expect(session.etat().tables[TABLE]?.map((e) => e['id'])).toEqual(['n', 'a']);
  });

  it('409 : ouvre la fenêtre de conflit ; garder sa version la renvoie avec force au-dessus de la distante', async () => {
    const { client, envoyes } = serveur((_, force) =>
      force
        ? { ok: true }
        : { ok: false, conflit: true, current: { id: 'a', titre: 'serveur', version_enregistrement: 4 } },
    );
    const conflits = creerFileConflits();
    const session = await sessionOuverte(client, conflits);
    ajouterFileHorsLigne(upsert('op-vieux', 'a'));
    const resultat = await session.muter({
      type: 'upsert',
      table: TABLE,
      record: { id: 'a', titre: 'moi', version_enregistrement: 4 },
      base_version: 3,
    });
    expect(resultat).toMatchObject({ ok: false, conflit: true });
    const [conflit] = conflits.liste();
    expect(conflit).toMatchObject({ id: 'a', source: 'wifi', local: { titre: 'moi' }, distant: { titre: 'serveur' } });
    if (!conflit) return;
    await session.resoudreConflit(conflit, 'local');
    expect(envoyes.at(-1)).toMatchObject({
      force: true,
      mutation: { type: 'upsert', base_version: 4, record: { titre: 'moi' } },
    });
    expect(ops()).toEqual([]);
  });

  it('sans session, ne fait rien et le dit', async () => {
    const { client, envoyes } = serveur(() => ({ ok: true }));
    const session = creerSessionSecondaire({ client });
    expect(await session.muter({ type: 'delete', table: TABLE, id: 'a' })).toEqual({
      ok: false,
      message: 'Session Wi-Fi non active.',
    });
    expect(envoyes).toEqual([]);
  });
});
