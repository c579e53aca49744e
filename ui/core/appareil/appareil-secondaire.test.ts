import { afterEach, describe, expect, it, vi } from 'vitest';
import type { NomTableModule } from '../modules/types';
import {
  creerAppareilSecondaire,
  MESSAGE_CONFLIT,
  MESSAGE_HORS_LIGNE,
  MESSAGE_REFUS_MAITRE,
  MESSAGE_REFUS_SUPPRESSION,
  type EnvoyerMutation,
  type LienMaitre,
  type ResultatMutationExterne,
} from './appareil-secondaire';

const TABLE = 'tresorerie_scenarel' as NomTableModule;
const MAINTENANT = '2026-11-20T08:30:00.000Z';

function secondaire(reponse: ResultatMutationExterne | Error, plus: Partial<LienMaitre> = {}) {
  const envoyer = vi.fn<EnvoyerMutation>(() =>
    reponse instanceof Error ? Promise.reject(reponse) : Promise.resolve(reponse),
  );
  let compteur = 0;
  const appareil = creerAppareilSecondaire({
    tables: () => ({}),
    envoyer,
    rafraichir: () => Promise.resolve(),
    abonner: () => () => undefined,
    maintenant: () => MAINTENANT,
    nouvelId: () => `uuid-${String((compteur += 1))}`,
    ...plus,
  });
  return { appareil, envoyer };
}

describe('appareil secondaire : enregistrer', () => {
  describe('sur une page servie en http simple par le réseau local', () => {
    afterEach(() => {
      vi.unstubAllGlobals();
    });

    it('donne quand même des identifiants neufs à l’enregistrement envoyé au maître', async () => {
      // Outside a secure context the browser offers getRandomValues but no randomUUID.
      const natif = globalThis.crypto;
      vi.stubGlobal('crypto', { getRandomValues: (octets: Uint8Array<ArrayBuffer>) => natif.getRandomValues(octets) });
      expect((crypto as Partial<Crypto>).randomUUID).toBeUndefined();
      const envoyer = vi.fn<EnvoyerMutation>(() => Promise.resolve({ ok: true }));
      const appareil = creerAppareilSecondaire({
        tables: () => ({}),
        envoyer,
        rafraichir: () => Promise.resolve(),
        abonner: () => () => undefined,
      });

      const resultat = await appareil.enregistrer(TABLE, { x: 1 }, { utilisateur: 'awa' });

      expect(resultat.statut).toBe('enregistre');
      const envoye = envoyer.mock.lastCall?.[0];
      if (envoye?.type !== 'upsert') throw new Error('aucun enregistrement envoyé au maître');
      const uuid = /^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/;
      expect(envoye.record['id']).toMatch(uuid);
      expect(envoye.record['op_uuid']).toMatch(uuid);
      expect(envoye.record['id']).not.toBe(envoye.record['op_uuid']);
    });
  });

  it('complète l’enregistrement et l’envoie au maître', async () => {
    const { appareil, envoyer } = secondaire({ ok: true, message: 'Accepté.' });
    const nouveau = await appareil.enregistrer(TABLE, { titre: 'x', est_exemple: false }, { utilisateur: 'awa' });
    const record = {
      titre: 'x',
      est_exemple: false,
      id: 'uuid-1',
      op_uuid: 'uuid-2',
      version_enregistrement: 1,
      cree_le: MAINTENANT,
      modifie_le: MAINTENANT,
      est_formation: false,
    };
    expect(envoyer).toHaveBeenCalledWith({ type: 'upsert', table: TABLE, record, base_version: 0 });
    expect(nouveau).toEqual({ statut: 'enregistre', valeur: record, message: 'Accepté.' });

    // A stored record keeps the op_uuid of its last change; the new change must not reuse it.
    await appareil.enregistrer(
      TABLE,
      { id: 'r9', op_uuid: 'changement-precedent', cree_le: '2020-01-01T00:00:00.000Z' },
      { utilisateur: 'awa', versionBase: 3 },
    );
    expect(envoyer).toHaveBeenLastCalledWith({
      type: 'upsert',
      table: TABLE,
      record: expect.objectContaining({
        id: 'r9',
        op_uuid: 'uuid-3',
        version_enregistrement: 4,
        cree_le: '2020-01-01T00:00:00.000Z',
      }) as unknown,
      base_version: 3,
    });
  });

  it.each([
    ['conflit', { ok: false, conflit: true }, { statut: 'conflit', message: MESSAGE_CONFLIT }],
    [
      'conflit avec message',
      { ok: false, conflit: true, message: 'Conflit (HTTP 409).' },
      { statut: 'conflit', message: 'Conflit (HTTP 409).' },
    ],
    ['hors ligne', { ok: true, horsLigne: true }, { statut: 'en_attente', message: MESSAGE_HORS_LIGNE }],
    [
      'accepté avec l’enregistrement du maître',
      { ok: true, record: { id: 'm' } },
      { statut: 'enregistre', valeur: { id: 'm' } },
    ],
    [
      'refusé',
      { ok: false, erreur: 'Rôle Lecteur : accès strictement en lecture seule.' },
      { statut: 'refuse', message: 'Rôle Lecteur : accès strictement en lecture seule.' },
    ],
    ['refusé sans texte', { ok: false }, { statut: 'refuse', message: MESSAGE_REFUS_MAITRE }],
    [
      'envoi qui échoue',
      new Error('réseau coupé'),
      { statut: 'refuse', message: "Enregistrement refusé par l'appareil maître : réseau coupé" },
    ],
  ])('%s', async (_cas, reponse: ResultatMutationExterne | Error, attendu) => {
    const { appareil } = secondaire(reponse);
    expect(await appareil.enregistrer(TABLE, { titre: 'x' }, { utilisateur: 'awa', versionBase: 1 })).toMatchObject(
      attendu,
    );
  });
});

describe('appareil secondaire : supprimer', () => {
  it('s’arrête au premier refus du maître, une mise en attente hors ligne comptant comme faite', async () => {
    const reponses: (ResultatMutationExterne | Error)[] = [
      { ok: true },
      { ok: true, horsLigne: true },
      { ok: false },
      { ok: true },
    ];
    const envoyer = vi.fn<EnvoyerMutation>(() => Promise.resolve(reponses.shift() as ResultatMutationExterne));
    const { appareil } = secondaire({ ok: true }, { envoyer });
    const resultat = await appareil.supprimer(TABLE, ['a', 'b', 'c', 'd'], 'awa');
    expect(envoyer).toHaveBeenCalledTimes(3);
    expect(envoyer).toHaveBeenNthCalledWith(1, { type: 'delete', table: TABLE, id: 'a' });
    expect(resultat).toEqual({ statut: 'refuse', partiel: ['a', 'b'], message: MESSAGE_REFUS_SUPPRESSION });
  });

  it('rapporte un envoi qui échoue, avec ce qui est déjà parti', async () => {
    const reponses = [Promise.resolve({ ok: true }), Promise.reject(new Error('réseau coupé'))];
    const { appareil } = secondaire({ ok: true }, { envoyer: () => reponses.shift() ?? Promise.resolve({ ok: true }) });
    expect(await appareil.supprimer(TABLE, ['a', 'b', 'c'], 'awa')).toEqual({
      statut: 'refuse',
      partiel: ['a'],
      message: "Suppression refusée par l'appareil maître : réseau coupé",
    });
  });
});
