import { afterEach, describe, expect, it, vi } from 'vitest';
import type { NomTableModule } from '../../core/modules/types';
import type { Enregistrer, EnvoyerMutation, ResultatMutationExterne } from './echanges';
import { enregistrerEnregistrement, MESSAGE_CONFLIT, MESSAGE_HORS_LIGNE, MESSAGE_REFUS_MAITRE } from './enregistrement';
import { MESSAGE_REFUS_SUPPRESSION, supprimerEnregistrements } from './suppression';

const TABLE = 'tresorerie_scenarel' as NomTableModule;
const MAINTENANT = '2026-11-20T08:30:00.000Z';

function contexteSecondaire(reponse: ResultatMutationExterne | Error) {
  const onMutationExterne = vi.fn<EnvoyerMutation>(() =>
    reponse instanceof Error ? Promise.reject(reponse) : Promise.resolve(reponse),
  );
  const enregistrer = vi.fn();
  let compteur = 0;
  return {
    onMutationExterne,
    enregistrer,
    contexte: {
      utilisateur: 'awa',
      modeFormation: false,
      enregistrer,
      onMutationExterne,
      maintenant: () => MAINTENANT,
      nouvelId: () => `uuid-${String((compteur += 1))}`,
    },
  };
}

describe('enregistrerEnregistrement', () => {
  it('passe par enregistrer sur l’appareil maître, et aussi en formation sur un appareil secondaire', async () => {
    const stocke = { id: 'r1', version_enregistrement: 1 };
    const enregistrer = vi.fn<Enregistrer>(() => Promise.resolve(stocke));
    const principal = await enregistrerEnregistrement(
      { utilisateur: 'proprietaire', modeFormation: false, enregistrer },
      TABLE,
      { titre: 'x' },
      undefined,
    );
    expect(principal).toEqual({ ok: true, record: stocke });
    expect(enregistrer).toHaveBeenLastCalledWith(TABLE, { titre: 'x' }, 'proprietaire', false);

    const { contexte, onMutationExterne } = contexteSecondaire({ ok: true });
    await enregistrerEnregistrement({ ...contexte, modeFormation: true, enregistrer }, TABLE, { titre: 'y' }, 2);
    expect(enregistrer).toHaveBeenLastCalledWith(TABLE, { titre: 'y' }, 'awa', true);
    expect(onMutationExterne).not.toHaveBeenCalled();
  });

  describe('sur une page servie en http simple par le réseau local', () => {
    afterEach(() => {
      vi.unstubAllGlobals();
    });

    it('donne quand même des identifiants neufs à l’enregistrement envoyé au maître', async () => {
      // Outside a secure context the browser offers getRandomValues but no randomUUID.
      const natif = globalThis.crypto;
      vi.stubGlobal('crypto', { getRandomValues: (octets: Uint8Array<ArrayBuffer>) => natif.getRandomValues(octets) });
      expect((crypto as Partial<Crypto>).randomUUID).toBeUndefined();
      const { contexte, onMutationExterne } = contexteSecondaire({ ok: true });

      const resultat = await enregistrerEnregistrement(
        { ...contexte, nouvelId: undefined },
        TABLE,
        { x: 1 },
        undefined,
      );

      expect(resultat.ok).toBe(true);
      const envoye = onMutationExterne.mock.lastCall?.[0];
      if (envoye?.type !== 'upsert') throw new Error('aucun enregistrement envoyé au maître');
      const uuid = /^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/;
      expect(envoye.record['id']).toMatch(uuid);
      expect(envoye.record['op_uuid']).toMatch(uuid);
      expect(envoye.record['id']).not.toBe(envoye.record['op_uuid']);
    });
  });

  it('rapporte l’échec de la base sans prétendre avoir enregistré', async () => {
    const enregistrer = vi.fn(() => Promise.reject(new Error('QuotaExceededError')));
    expect(
      await enregistrerEnregistrement({ utilisateur: 'p', modeFormation: false, enregistrer }, TABLE, {}, undefined),
    ).toEqual({
      ok: false,
      panne: true,
      message: 'Enregistrement impossible : QuotaExceededError',
    });
  });

  it('complète l’enregistrement et l’envoie au maître depuis un appareil secondaire', async () => {
    const { contexte, onMutationExterne } = contexteSecondaire({ ok: true, message: 'Accepté.' });
    const nouveau = await enregistrerEnregistrement(contexte, TABLE, { titre: 'x', est_exemple: false }, undefined);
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
    expect(onMutationExterne).toHaveBeenCalledWith({ type: 'upsert', table: TABLE, record, base_version: 0 });
    expect(nouveau).toEqual({ ok: true, record, message: 'Accepté.' });

    // A stored record keeps the op_uuid of its last change; the new change must not reuse it.
    await enregistrerEnregistrement(
      contexte,
      TABLE,
      { id: 'r9', op_uuid: 'changement-precedent', cree_le: '2020-01-01T00:00:00.000Z' },
      3,
    );
    expect(onMutationExterne).toHaveBeenLastCalledWith({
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
    ['conflit', { ok: false, conflit: true }, { ok: false, conflit: true, message: MESSAGE_CONFLIT }],
    [
      'conflit avec message',
      { ok: false, conflit: true, message: 'Conflit (HTTP 409).' },
      { ok: false, conflit: true, message: 'Conflit (HTTP 409).' },
    ],
    ['hors ligne', { ok: true, horsLigne: true }, { ok: true, message: MESSAGE_HORS_LIGNE }],
    ['accepté avec l’enregistrement du maître', { ok: true, record: { id: 'm' } }, { ok: true, record: { id: 'm' } }],
    [
      'refusé',
      { ok: false, erreur: 'Rôle Lecteur : accès strictement en lecture seule.' },
      { ok: false, message: 'Rôle Lecteur : accès strictement en lecture seule.' },
    ],
    ['refusé sans texte', { ok: false }, { ok: false, message: MESSAGE_REFUS_MAITRE }],
  ])('%s', async (_cas, reponse: ResultatMutationExterne, attendu) => {
    const { contexte } = contexteSecondaire(reponse);
    expect(await enregistrerEnregistrement(contexte, TABLE, { titre: 'x' }, 1)).toMatchObject(attendu);
  });

  it('rapporte un envoi qui échoue', async () => {
    const { contexte } = contexteSecondaire(new Error('réseau coupé'));
    expect(await enregistrerEnregistrement(contexte, TABLE, {}, 1)).toEqual({
      ok: false,
      message: "Enregistrement refusé par l'appareil maître : réseau coupé",
    });
  });
});

describe('supprimerEnregistrements', () => {
  it('supprime en une fois dans la base locale', async () => {
    const supprimer = vi.fn(() => Promise.resolve(2));
    const resultat = await supprimerEnregistrements({ utilisateur: 'p', modeFormation: false, supprimer }, TABLE, [
      'a',
      'b',
    ]);
    expect(supprimer).toHaveBeenCalledWith(TABLE, ['a', 'b'], 'p');
    expect(resultat).toEqual({ ok: true, supprimes: ['a', 'b'], message: '2 élément(s) supprimé(s) définitivement.' });
  });

  it('s’arrête au premier refus du maître, une mise en attente hors ligne comptant comme faite', async () => {
    const reponses: ResultatMutationExterne[] = [
      { ok: true },
      { ok: true, horsLigne: true },
      { ok: false },
      { ok: true },
    ];
    const onMutationExterne = vi.fn<EnvoyerMutation>(() => Promise.resolve(reponses.shift() ?? { ok: true }));
    const resultat = await supprimerEnregistrements(
      { utilisateur: 'p', modeFormation: false, supprimer: vi.fn(), onMutationExterne },
      TABLE,
      ['a', 'b', 'c', 'd'],
    );
    expect(onMutationExterne).toHaveBeenCalledTimes(3);
    expect(onMutationExterne).toHaveBeenNthCalledWith(1, { type: 'delete', table: TABLE, id: 'a' });
    expect(resultat).toEqual({ ok: false, supprimes: ['a', 'b'], message: MESSAGE_REFUS_SUPPRESSION });
  });

  it('rapporte l’échec de la base', async () => {
    const supprimer = vi.fn(() => Promise.reject(new Error('transaction annulée')));
    expect(await supprimerEnregistrements({ utilisateur: 'p', modeFormation: false, supprimer }, TABLE, ['a'])).toEqual(
      {
        ok: false,
        supprimes: [],
        message: 'Suppression impossible : transaction annulée',
      },
    );
  });
});
