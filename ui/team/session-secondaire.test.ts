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
  compte_id: 'c1',
});

const SNAPSHOT: ResultatLecture = {
  ok: true,
  compte: { id: 'c1', identifiant: 'koffi', nom_complet: 'Koffi', role: 'gestionnaire' },
  tables: { [TABLE]: [{ id: 'a', titre: 'serveur' }] },
};

const AMINA = { id: 'c2', identifiant: 'amina', nom_complet: 'Amina', role: 'gestionnaire' };

// A server answering each change by the rule given, and counting what it was sent. The snapshot
// carries Koffi's account, or Amina's for her token.
function serveur(repondre: (mutation: MutationWifi, force: boolean) => ResultatEnvoi) {
  const envoyes: { mutation: MutationWifi; force: boolean }[] = [];
  const lectures: string[] = [];
  const client: Client = {
    lireSnapshotWifi: (jeton) => {
      lectures.push(jeton);
      return Promise.resolve(jeton === 'jeton-amina' ? { ...SNAPSHOT, compte: AMINA } : SNAPSHOT);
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
  it.each<[string, (n: number) => ResultatEnvoi, string[], string]>([
    ['réseau perdu au premier envoi : les trois restent', () => hors, ['op-1', 'op-2', 'op-3'], ''],
    [
      'réseau perdu au deuxième : le deuxième et le troisième restent',
      (n) => (n === 1 ? { ok: true } : hors),
      ['op-2', 'op-3'],
      '',
    ],
    [
      'refus 403 : retiré en le disant, les autres partent',
      (n) => (n === 1 ? { ok: false, erreur: 'Rôle Lecteur.' } : { ok: true }),
      [],
      "Changement en attente refusé par l'appareil principal et retiré de la file (fiche « a » : Rôle Lecteur).",
    ],
    [
      'conflit : la demande répondue quitte la file',
      () => ({ ok: false, conflit: true, current: { id: 'a' } }),
      [],
      '',
    ],
  ])('%s', async (_, regle, restants, avis) => {
    let n = 0;
    const { client } = serveur(() => regle(++n));
    const conflits = creerFileConflits();
    const session = await sessionOuverte(client, conflits);
    for (const op of ['op-1', 'op-2', 'op-3']) ajouterFileHorsLigne(upsert(op, 'a'));
    await session.viderFile();
    expect(ops()).toEqual(restants);
    expect(session.etat().file.map((m) => m.op_uuid)).toEqual(restants);
    expect(session.etat().connecte).toBe(restants.length === 0);
    expect(session.etat().avisNonAppliques).toBe(avis);
  });

  it('dit quelle suppression en attente l’appareil principal a refusée pour conflit (lue avant une restauration)', async () => {
    const raison = "Conflit : une sauvegarde a été restaurée sur l'appareil principal depuis que cette fiche a été lue";
    const { client } = serveur(() => ({ ok: false, conflit: true, current: { id: 'a' }, erreur: `${raison}.` }));
    // The record is named as the last snapshot held it: the tables shown no longer do.
    const session = await sessionOuverte({
      ...client,
      lireSnapshotWifi: () =>
        Promise.resolve({ ...SNAPSHOT, tables: { [TABLE]: [{ id: 'a', code_piece: 'CRE-THE-2026-01' }] } }),
    });
    ajouterFileHorsLigne({ op_uuid: 'op-d', type: 'delete', table: TABLE, id: 'a', cree_le: '', compte_id: 'c1' });
    await session.viderFile();
    expect(ops()).toEqual([]);
    expect(session.etat().avisNonAppliques).toBe(
      `Changement en attente refusé par l'appareil principal et retiré de la file (fiche « CRE-THE-2026-01 » : ${raison}).`,
    );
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
      message:
        'Session révoquée par le Propriétaire. 2 changements non envoyés restent sur cet appareil : ils partiront à votre prochaine connexion.',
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

describe('garder sa version locale sans réseau', () => {
  it('la version choisie reste en file, forcée, jusqu’à ce que l’appareil principal y réponde', async () => {
    let reseau = false;
    const { client, envoyes } = serveur((_, force) => {
      if (!reseau) return { ok: false, horsLigne: true };
      return force ? { ok: true } : { ok: false, conflit: true, current: { id: 'a', version_enregistrement: 4 } };
    });
    const conflits = creerFileConflits();
    const session = await sessionOuverte(client, conflits);
    conflits.ajouter([
      {
        id: 'a',
        table: TABLE,
        local: { id: 'a', titre: 'moi' } as never,
        distant: { id: 'a', titre: 'serveur', version_enregistrement: 4 } as never,
        source: 'wifi',
      },
    ]);
    const [conflit] = conflits.liste();
    if (!conflit) throw new Error('conflit absent');
    const message = await session.resoudreConflit(conflit, 'local');
    expect(message).toBe('Hors ligne : votre version est gardée et sera envoyée au retour du Wi-Fi.');
    expect(lireFileHorsLigne()).toMatchObject([
      { type: 'upsert', force: true, base_version: 4, record: { titre: 'moi' } },
    ]);
    expect(session.etat().tables[TABLE]?.find((e) => e['id'] === 'a')).toMatchObject({ titre: 'moi' });

    reseau = true;
    await session.viderFile();
    expect(envoyes.at(-1)).toMatchObject({ force: true, mutation: { record: { titre: 'moi' } } });
    expect(ops()).toEqual([]);
  });
});

describe('la file appartient au compte qui l’a faite', () => {
  const KOFFI = SNAPSHOT['compte'];

  it.each(['deconnexion', 'revocation'] as const)(
    'après %s, un autre compte ne l’envoie pas, et le sait ; son auteur l’envoie à son retour',
    async (fin) => {
      let reponse: ResultatEnvoi = { ok: false, horsLigne: true };
      const { client, envoyes } = serveur(() => reponse);
      const koffi = await sessionOuverte(client);
      await koffi.muter({ type: 'upsert', table: TABLE, record: { id: 'k', op_uuid: 'op-koffi' }, base_version: 1 });
      expect(ops()).toEqual(['op-koffi']);
      if (fin === 'deconnexion') {
        await koffi.terminer('Vous avez été déconnecté de l’équipe.', true);
      } else {
        reponse = { ok: false, revoque: true, erreur: 'Session révoquée par le Propriétaire.' };
        await koffi.viderFile();
      }
      expect(koffi.etat().message).toContain('1 changement non envoyé reste sur cet appareil');
      envoyes.length = 0;
      reponse = { ok: true };

      const amina = creerSessionSecondaire({ client, conflits: creerFileConflits() });
      await amina.ouvrir('jeton-amina', { compte: AMINA });
      await amina.battement();
      await amina.viderFile();
      expect(envoyes).toEqual([]);
      expect(amina.etat().file).toEqual([]);
      expect(amina.etat().avisFile).toBe(
        '1 changement d’un autre compte attend sur ce navigateur : seul ce compte pourra l’envoyer.',
      );

      const retour = creerSessionSecondaire({ client, conflits: creerFileConflits() });
      await retour.ouvrir('jeton-koffi', { compte: KOFFI });
      await retour.viderFile();
      expect(envoyes.map((e) => e.mutation.op_uuid)).toEqual(['op-koffi']);
      expect(ops()).toEqual([]);
    },
  );

  it('écarte, en le disant, une file laissée sans compte', async () => {
    const sansAuteur = { ...upsert('op-orpheline', 'o', { code_piece: 'CAI-2026-0007' }), compte_id: undefined };
    localStorage.setItem(CLE_FILE, JSON.stringify([sansAuteur]));
    const { client, envoyes } = serveur(() => ({ ok: true }));
    const session = await sessionOuverte(client);
    await session.viderFile();
    expect(envoyes).toEqual([]);
    expect(ops()).toEqual([]);
    expect(session.etat().avisNonAppliques).toBe(
      '1 changement hors ligne sans compte connu a été écarté (fiche « CAI-2026-0007 ») : enregistrez-le de nouveau si besoin.',
    );
  });
});

describe('l’avis d’une file écartée faute de compte', () => {
  const sansAuteur = (op: string, id: string, reference: string) => ({
    ...upsert(op, id, { code_piece: reference }),
    compte_id: undefined,
  });
  const AVIS =
    '1 changement hors ligne sans compte connu a été écarté (fiche « CAI-2026-0007 ») : enregistrez-le de nouveau si besoin.';

  it('reste aux échanges suivants jusqu’à ce que l’utilisateur le ferme, et revient pour une nouvelle perte', async () => {
    localStorage.setItem(CLE_FILE, JSON.stringify([sansAuteur('op-orpheline', 'o', 'CAI-2026-0007')]));
    const { client } = serveur(() => ({ ok: true }));
    const session = await sessionOuverte(client);
    // Everything the strip tells, whichever of its lines.
    const bandeau = () => [session.etat().avisFile, session.etat().avisNonAppliques].filter(Boolean).join(' ');
    expect(bandeau()).toBe(AVIS);
    await session.battement();
    await session.battement();
    expect(bandeau()).toBe(AVIS);
    // The line with "Fermer".
    expect(session.etat().avisNonAppliques).toBe(AVIS);

    session.fermerAvisNonAppliques();
    await session.battement();
    expect(bandeau()).toBe('');

    localStorage.setItem(CLE_FILE, JSON.stringify([sansAuteur('op-2', 'p', 'CAI-2026-0008')]));
    await session.battement();
    expect(bandeau()).toContain('(fiche « CAI-2026-0008 »)');
  });

  it('ne suit pas la session suivante', async () => {
    localStorage.setItem(CLE_FILE, JSON.stringify([sansAuteur('op-orpheline', 'o', 'CAI-2026-0007')]));
    const { client } = serveur(() => ({ ok: true }));
    const session = await sessionOuverte(client);
    await session.terminer('Vous avez été déconnecté de l’équipe.', true);
    await session.ouvrir('jeton', { compte: SNAPSHOT['compte'] });
    expect(session.etat().avisNonAppliques).toBe('');
  });
});

describe('deux appareils modifient la même fiche depuis la même version', () => {
  // The phone read record "a" as the snapshot holds it (no version: 1); another device has since
  // added a place to it on the main device.
  const SERVEUR = { id: 'a', titre: 'serveur', lieu: 'Dolisie', version_enregistrement: 2 };
  it.each([
    [
      'champs différents : fusionnés et renvoyés sans fenêtre de conflit',
      { id: 'a', titre: 'moi' },
      { ok: true, message: 'Modifications fusionnées avec celles d’un autre appareil : vos champs titre sont gardés.' },
      [{ titre: 'moi', lieu: 'Dolisie' }],
      0,
    ],
    [
      'même champ : la fenêtre de conflit, rien d’envoyé de plus',
      { id: 'a', titre: 'moi', lieu: 'Pointe-Noire' },
      { ok: false, conflit: true },
      [],
      1,
    ],
  ])('%s', async (_, record, resultat, renvoyes, conflitsAttendus) => {
    const { client, envoyes } = serveur((mutation) =>
      mutation.base_version === 2 ? { ok: true } : { ok: false, conflit: true, current: SERVEUR },
    );
    const conflits = creerFileConflits();
    const session = await sessionOuverte(client, conflits);
    expect(await session.muter({ type: 'upsert', table: TABLE, record, base_version: 1 })).toMatchObject(resultat);
    expect(envoyes.slice(1).map((e) => e.mutation.record)).toMatchObject(renvoyes);
    expect(envoyes.slice(1).map((e) => [e.mutation.base_version, e.mutation.fusion])).toEqual(
      renvoyes.map(() => [2, ['titre']]),
    );
    expect(conflits.liste()).toHaveLength(conflitsAttendus);
  });
});

describe('suppressions mises de côté par l’appareil principal après une restauration', () => {
  const KOFFI = SNAPSHOT['compte'] as Record<string, unknown>;
  const ecartee = (op: string, nom: string, table: string = TABLE) => ({
    op_uuid: op,
    utilisateur: 'koffi',
    table,
    id: `id-${op}`,
    nom,
  });
  const avecSuppressions = (...suppressions: ReturnType<typeof ecartee>[]): Client => {
    const { client } = serveur(() => ({ ok: true }));
    return {
      ...client,
      lireSnapshotWifi: () =>
        Promise.resolve({ ...SNAPSHOT, compte: { ...KOFFI, suppressions_ecartees: suppressions } }),
    };
  };

  it.each([
    [
      'une : nommée, avec son module',
      [ecartee('op-1', 'CRE-THE-2026-07')],
      "Suppression non appliquée : une sauvegarde a été restaurée sur l'appareil principal après votre suppression de la fiche « CRE-THE-2026-07 » (Créations, Pièces & Distribution) ; la fiche restaurée est conservée. Supprimez-la de nouveau si besoin.",
    ],
    [
      'deux : nommées toutes deux',
      [ecartee('op-1', 'CRE-THE-2026-07'), ecartee('op-2', 'Awa Mabiala', 'membres_troupe')],
      "Suppressions non appliquées : une sauvegarde a été restaurée sur l'appareil principal après vos suppressions des fiches « CRE-THE-2026-07 » (Créations, Pièces & Distribution), « Awa Mabiala » (Troupe) ; les fiches restaurées sont conservées. Supprimez-les de nouveau si besoin.",
    ],
  ])('le dit à leur auteur : %s', async (_, suppressions, avis) => {
    const session = await sessionOuverte(avecSuppressions(...suppressions));
    expect(session.etat().avisNonAppliques).toBe(avis);
    // Told for the whole session, not only at the refresh that brought it.
    await session.rafraichir();
    expect(session.etat().avisNonAppliques).toBe(avis);
  });

  it('se ferme à la demande et ne revient pas au rafraîchissement suivant', async () => {
    const session = await sessionOuverte(avecSuppressions(ecartee('op-1', 'CRE-THE-2026-07')));
    expect(session.etat().avisNonAppliques).toContain('« CRE-THE-2026-07 »');
    session.fermerAvisNonAppliques();
    expect(session.etat().avisNonAppliques).toBe('');
    await session.rafraichir();
    expect(session.etat().avisNonAppliques).toBe('');
  });

  it('ne le redit pas à la session suivante sur ce navigateur, mais dit une nouvelle', async () => {
    const premiere = await sessionOuverte(avecSuppressions(ecartee('op-1', 'Ancienne')));
    expect(premiere.etat().avisNonAppliques).toContain('« Ancienne »');
    await premiere.terminer('Vous avez été déconnecté de l’équipe.', true);

    const suivante = await sessionOuverte(avecSuppressions(ecartee('op-1', 'Ancienne'), ecartee('op-2', 'Nouvelle')));
    expect(suivante.etat().avisNonAppliques).toContain('« Nouvelle »');
    expect(suivante.etat().avisNonAppliques).not.toContain('« Ancienne »');
  });
});
