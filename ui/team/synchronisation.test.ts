// @vitest-environment happy-dom
import 'fake-indexeddb/auto';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { baseLocale, fermerBaseLocale, TABLE_COMPTES, TABLE_META, TABLE_PARAMETRES } from '../core/donnees/base-locale';
import {
  META_CONFLITS_GARDES,
  META_INVITATIONS,
  META_TIRAGE_WIFI_EN_ATTENTE,
  PARAMETRE_GENERATION,
} from '../core/donnees/cles-stockage';
import { lireMeta, lireParCle, lireTable } from '../core/donnees/lectures';
import { fileConflits } from '../core/synchro/file-conflits';
import { statutParDefaut } from '../core/hote/serveur-wifi';
import type { InvoquerCommande } from '../core/hote/pont';
import { lireJournal } from '../core/journal/stockage-journal';
import type { Compte } from '../core/comptes/compte';
import { changerStatut, ecouterPartage, etatPartage } from './etat-partage';
import type { MutationAcceptee } from './protocole';
import { appliquerTiragesEnAttente, synchroniserServeurWifi } from './synchronisation';
import { baseNeuveAChaqueEssai } from '../core/donnees/base-neuve-essai';

// The database closes under the cycle once this many records were stored (0: never).
const panne = vi.hoisted(() => ({ apres: 0, stockes: 0 }));

vi.mock('../core/donnees/enregistrer', async (original) => {
  const reel = await original<typeof import('../core/donnees/enregistrer')>();
  return {
    ...reel,
    enregistrer: async (...args: Parameters<typeof reel.enregistrer>) => {
      const resultat = await reel.enregistrer(...args);
      panne.stockes += 1;
      if (panne.stockes === panne.apres) (await baseLocale()).close();
      return resultat;
    },
  };
});

const PIECES = 'creations_pieces_theatre';
const MALLES = 'costumes_decors_regie';

interface Tirage {
  mutations: MutationAcceptee[];
  comptes_maj?: unknown[] | null;
  invitations_maj?: unknown[] | null;
  sessions?: unknown[];
}

// The host's server as the cycle sees it: a queue of pulls, and the snapshots it was pushed.
function serveur(tirages: Tirage[]) {
  const pousses: Record<string, unknown>[] = [];
  let tires = 0;
  const invoke: InvoquerCommande = (commande, args) => {
    if (commande === 'tirer_mutations_wifi') {
      tires += 1;
      const t = tirages.shift() ?? { mutations: [] };
      const reponse = {
        mutations: t.mutations,
        comptes_maj: t.comptes_maj ?? null,
        invitations_maj: t.invitations_maj ?? null,
        sessions: t.sessions ?? [],
        revision: 7,
      };
      return Promise.resolve(JSON.stringify(reponse));
    }
    if (commande === 'maj_snapshot_wifi') {
      pousses.push(JSON.parse(args?.['snapshotJson'] as string) as Record<string, unknown>);
      return Promise.resolve(JSON.stringify({ ok: true, revision: 8 }));
    }
    return Promise.reject(new Error(`commande inattendue ${commande}`));
  };
  window.__KORVEL__ = { core: { invoke } };
  return { pousses, tires: () => tires };
}

const upsert = (op: string, id: string, titre: string, utilisateur = 'awa'): MutationAcceptee => ({
  op_uuid: op,
  type: 'upsert',
  table: PIECES,
  record: { id, titre, version_enregistrement: 4, op_uuid: op },
  utilisateur,
});

async function journalDes(action: string) {
  return (await lireJournal()).filter((e) => e.action === action);
}

baseNeuveAChaqueEssai();

beforeEach(() => {
  panne.apres = 0;
  panne.stockes = 0;
  changerStatut({ ...statutParDefaut(), actif: true, url_base: 'http://192.168.1.20:47820' });
});

afterEach(() => {
  delete window.__KORVEL__;
  changerStatut(statutParDefaut());
});

describe('synchroniserServeurWifi', () => {
  it('stocke chaque changement tiré au nom de son collaborateur, saute ce qui n’est pas une fiche de module, et pousse le résultat', async () => {
    const session = { token: 'a'.repeat(64), identifiant: 'awa', device_label: 'Tecno' };
    const { pousses } = serveur([
      {
        mutations: [
          upsert('op1', 'p1', 'Antigone'),
          { ...upsert('op2', 'p1', 'Antigone (reprise)', 'bruno'), fusion: ['titre'] },
          { op_uuid: 'op3', type: 'upsert', table: 'comptes', record: { id: 'x', role: 'proprietaire' } },
          { op_uuid: 'op4', type: 'upsert', table: 'journal', record: { id: 'y' } },
          { op_uuid: 'op5', type: 'delete', table: MALLES, id: 'm9', utilisateur: '' },
          { op_uuid: 'op6', type: 'renommer', table: PIECES, id: 'p1' },
        ],
        sessions: [session],
      },
    ]);
    await synchroniserServeurWifi();

    const [piece] = await lireTable<Record<string, unknown>>(PIECES);
    expect(piece).toMatchObject({ id: 'p1', titre: 'Antigone (reprise)', version_enregistrement: 2, op_uuid: 'op2' });
    expect((await journalDes('CREATION')).map((e) => e.utilisateur)).toEqual(['awa']);
    // The phone merged its field over another edit: the entry says which.
    expect((await journalDes('MODIFICATION')).map((e) => [e.utilisateur, e.cible, e.details])).toEqual([
      ['bruno', `${PIECES}:p1`, 'version=2;fusion=titre'],
    ]);
    expect((await journalDes('SUPPRESSION_GROUPEE')).map((e) => e.utilisateur)).toEqual(['collab_wifi']);
    expect(await lireTable(TABLE_COMPTES)).toEqual([]);
    expect(await lireMeta(META_TIRAGE_WIFI_EN_ATTENTE)).toBeUndefined();
    expect(etatPartage().statut).toMatchObject({ sessions: [session], revision: 7 });
    const [snapshot] = pousses;
    expect(snapshot?.['tables']).toMatchObject({ [PIECES]: [{ id: 'p1', titre: 'Antigone (reprise)' }] });
  });

  it('après une restauration, met de côté pour le propriétaire un changement lu sur les données d’avant', async () => {
    await (await baseLocale()).put(TABLE_PARAMETRES, { cle: PARAMETRE_GENERATION, valeur: 2 });
    await (await baseLocale()).put(PIECES, { id: 'p1', titre: 'Restaurée', version_enregistrement: 3 });
    const avant = { ...upsert('op-avant', 'p1', 'Ancienne'), generation: 1 };
    const nouvelle = { ...upsert('op-neuve', 'p2', 'Créée avant, inconnue après'), generation: 1 };
    const apres = { ...upsert('op-apres', 'p3', 'Après'), generation: 2 };
    serveur([{ mutations: [avant, nouvelle, apres] }]);
    fileConflits.vider();
    await synchroniserServeurWifi();

    expect(await lireParCle(PIECES, 'p1')).toMatchObject({ titre: 'Restaurée', version_enregistrement: 3 });
    expect(fileConflits.liste()).toMatchObject([
      { id: 'p1', table: PIECES, local: { titre: 'Restaurée' }, distant: { titre: 'Ancienne', op_uuid: 'op-avant' } },
    ]);
    // The set-aside version is kept in the journal too, should the window close before the owner chose.
    expect((await journalDes('CHANGEMENT_AVANT_RESTAURATION')).map((e) => [e.cible, e.details])).toEqual([
      [`${PIECES}:p1`, `op=op-avant;valeurs=${JSON.stringify(avant.record)}`],
    ]);
    // Nothing restored is replaced by a record the restore did not hold, nor by a later change.
    expect(await lireParCle(PIECES, 'p2')).toMatchObject({ titre: 'Créée avant, inconnue après' });
    expect(await lireParCle(PIECES, 'p3')).toMatchObject({ titre: 'Après' });
    fileConflits.vider();
  });

  it('garde un conflit d’avant la restauration jusqu’au choix d’une personne, même fenêtre fermée', async () => {
    await (await baseLocale()).put(TABLE_PARAMETRES, { cle: PARAMETRE_GENERATION, valeur: 2 });
    await (await baseLocale()).put(PIECES, { id: 'p1', titre: 'Restaurée', version_enregistrement: 3 });
    serveur([{ mutations: [{ ...upsert('op-avant', 'p1', 'Ancienne'), generation: 1 }] }]);
    fileConflits.vider();
    await synchroniserServeurWifi();
    const attendu = [{ id: 'p1', local: { titre: 'Restaurée' }, distant: { op_uuid: 'op-avant', titre: 'Ancienne' } }];
    // The window closes, or the owner puts it off ("Reporter"): the next start asks again, once.
    for (const etape of ['fenêtre fermée', 'reporté']) {
      fileConflits.vider();
      fermerBaseLocale();
      await appliquerTiragesEnAttente();
      await appliquerTiragesEnAttente();
      expect(fileConflits.liste(), etape).toMatchObject(attendu);
    }
    // A person's choice is what ends it.
    fileConflits.retirerPremier();
    await vi.waitFor(async () => {
      expect(await lireMeta(META_CONFLITS_GARDES)).toBeUndefined();
    });
    fermerBaseLocale();
    await appliquerTiragesEnAttente();
    expect(fileConflits.liste()).toEqual([]);
  });

  it('après une restauration, n’applique pas en silence une suppression lue sur les données d’avant : journal et avis', async () => {
    await (await baseLocale()).put(TABLE_PARAMETRES, { cle: PARAMETRE_GENERATION, valeur: 2 });
    await (
      await baseLocale()
    ).put(PIECES, {
      id: 'p1',
      titre: 'Restaurée',
      code_piece: 'CRE-THE-2026-07',
      version_enregistrement: 3,
    });
    for (const identifiant of ['awa', 'bruno']) {
      await (await baseLocale()).put(TABLE_COMPTES, { id: `c-${identifiant}`, identifiant, role: 'gestionnaire' });
    }
    const suppression: MutationAcceptee = {
      op_uuid: 'op-supp',
      type: 'delete',
      table: PIECES,
      id: 'p1',
      utilisateur: 'awa',
      generation: 1,
    };
    // A deletion of a record the restore did not hold has nothing to undo: no notice for it.
    const sansObjet: MutationAcceptee = { ...suppression, op_uuid: 'op-vide', id: 'p-absente' };
    const { pousses } = serveur([{ mutations: [suppression, sansObjet] }]);
    const avis: string[] = [];
    const arreter = ecouterPartage((evenement, etat) => {
      if (evenement === 'avis') avis.push(etat.avis);
    });
    await synchroniserServeurWifi();
    arreter();

    expect(await lireParCle(PIECES, 'p1')).toMatchObject({ titre: 'Restaurée' });
    expect(
      (await journalDes('SUPPRESSION_AVANT_RESTAURATION')).map((e) => [e.utilisateur, e.cible, e.details]),
    ).toEqual([['awa', `${PIECES}:p1`, 'op=op-supp']]);
    expect(avis).toEqual([
      'Suppression non appliquée : awa avait supprimé sur son téléphone la fiche « CRE-THE-2026-07 » (Créations, Pièces & Distribution) avant la restauration de la sauvegarde. La fiche restaurée est conservée.',
    ]);
    expect(await lireMeta(META_TIRAGE_WIFI_EN_ATTENTE)).toBeUndefined();
    // Its author is told on their own device: the snapshot gives their account, and theirs only, the
    // record's name.
    const comptes = (pousses.at(-1)?.['comptes'] ?? []) as Record<string, unknown>[];
    expect(comptes.map((c) => [c['identifiant'], c['suppressions_ecartees']])).toEqual([
      ['awa', [{ op_uuid: 'op-supp', utilisateur: 'awa', table: PIECES, id: 'p1', nom: 'CRE-THE-2026-07' }]],
      ['bruno', undefined],
    ]);
  });

  it('ne perd rien quand la base se ferme en cours de route : le cycle suivant stocke le reste, chaque changement une fois', async () => {
    serveur([
      { mutations: [upsert('op1', 'p1', 'Un'), upsert('op2', 'p2', 'Deux'), upsert('op3', 'p3', 'Trois')] },
      { mutations: [upsert('op4', 'p4', 'Quatre')] },
    ]);
    panne.apres = 1;
    await synchroniserServeurWifi();
    panne.apres = 0;
    // The page reopens its database, as after a failure or in a new window.
    fermerBaseLocale();
    expect((await lireTable<{ id: string }>(PIECES)).map((p) => p.id)).toEqual(['p1']);
    const attente = (await lireMeta(META_TIRAGE_WIFI_EN_ATTENTE)) as { mutations: MutationAcceptee[] };
    expect(attente.mutations.map((m) => m.op_uuid)).toEqual(['op2', 'op3']);

    await synchroniserServeurWifi();
    expect((await lireTable<{ id: string }>(PIECES)).map((p) => p.id).sort()).toEqual(['p1', 'p2', 'p3', 'p4']);
    expect((await journalDes('CREATION')).map((e) => e.cible)).toEqual(
      ['p1', 'p2', 'p3', 'p4'].map((id) => `${PIECES}:${id}`),
    );
    expect(await lireMeta(META_TIRAGE_WIFI_EN_ATTENTE)).toBeUndefined();
  });

  it('ne lance jamais deux cycles à la fois', async () => {
    const { tires } = serveur([{ mutations: [upsert('op1', 'p1', 'Un')] }]);
    await Promise.all([synchroniserServeurWifi(), synchroniserServeurWifi(), synchroniserServeurWifi()]);
    expect(tires()).toBe(1);
  });

  it('prend un premier accès des comptes tirés, jamais un compte révoqué ici entre-temps', async () => {
    const compte = (id: string, actif: boolean, premier: boolean): Compte => ({
      id,
      identifiant: id,
      nom_affiche: id,
      nom_complet: id,
      role: 'operateur',
      sel_hex: 'aa',
      pin_hash_hex: 'bb',
      mot_de_passe_hash_hex: 'cc',
      actif,
      premier_acces: premier,
      cree_le: '2026-12-14T10:00:00.000Z',
    });
    const base = await baseLocale();
    await base.put(TABLE_COMPTES, compte('awa', true, true));
    await base.put(TABLE_COMPTES, compte('bruno', false, true));
    const personnalise = (c: Compte) => ({
      ...c,
      sel_hex: '11',
      pin_hash_hex: '22',
      premier_acces: false,
      actif: true,
    });
    const invitations = [{ code: '123456', identifiant: 'awa', statut: 'consommee' }];
    serveur([
      {
        mutations: [],
        comptes_maj: [
          personnalise(compte('awa', true, true)),
          { ...personnalise(compte('bruno', false, true)), role: 'proprietaire' },
          compte('intrus', true, false),
        ],
        invitations_maj: invitations,
      },
    ]);
    await synchroniserServeurWifi();
    const comptes = await lireTable<Compte>(TABLE_COMPTES);
    expect(comptes.map((c) => [c.id, c.actif, c.premier_acces, c.sel_hex, c.role])).toEqual([
      ['awa', true, false, '11', 'operateur'],
      ['bruno', false, false, '11', 'operateur'],
    ]);
    expect(await lireMeta(META_INVITATIONS)).toEqual(invitations);
    expect(etatPartage().invitations).toEqual(invitations);
  });

  it('ne fait rien tant que le partage est arrêté ou sans l’hôte', async () => {
    const { tires } = serveur([{ mutations: [upsert('op1', 'p1', 'Un')] }]);
    changerStatut(statutParDefaut());
    await synchroniserServeurWifi();
    changerStatut({ ...statutParDefaut(), actif: true });
    delete window.__KORVEL__;
    await synchroniserServeurWifi();
    expect(tires()).toBe(0);
    expect(await (await baseLocale()).count(TABLE_META)).toBe(0);
  });
});
