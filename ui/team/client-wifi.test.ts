// @vitest-environment happy-dom
import { beforeEach, describe, expect, it } from 'vitest';
import {
  connexionCollaborateur,
  deconnexionWifi,
  envoyerMutation,
  jetonStocke,
  lireSel,
  lireSnapshotWifi,
  stockerJeton,
  type Requeteur,
} from './client-wifi';
import type { MutationWifi } from './file-hors-ligne';

const MUTATION: MutationWifi = { op_uuid: 'op-1', type: 'delete', table: 't', id: 'x', cree_le: '2026-01-01' };

const repondre =
  (statut: number, corps: string): Requeteur =>
  () =>
    Promise.resolve(new Response(corps, { status: statut, headers: { 'Content-Type': 'application/json' } }));
const sansReseau: Requeteur = () => Promise.reject(new TypeError('Failed to fetch'));

beforeEach(() => {
  sessionStorage.clear();
});

describe('réponses du serveur vues par la page', () => {
  it.each<[string, Requeteur, Record<string, unknown>]>([
    [
      '401 avec message',
      repondre(401, '{"ok":false,"erreur":"Session révoquée par le Propriétaire."}'),
      { ok: false, revoque: true, erreur: 'Session révoquée par le Propriétaire.' },
    ],
    [
      '403 au corps illisible',
      repondre(403, '<html>'),
      { ok: false, revoque: true, erreur: 'Session expirée ou révoquée par le Propriétaire.' },
    ],
    ['200', repondre(200, '{"ok":true,"revision":4}'), { ok: true, revision: 4 }],
    ['aucune réponse', sansReseau, { ok: false, erreur: 'Réseau Wi-Fi temporairement inaccessible.' }],
  ])('lecture du snapshot : %s', async (_, requete, attendu) => {
    expect(await lireSnapshotWifi('jeton', requete)).toEqual(attendu);
  });

  it.each<[string, Requeteur, Record<string, unknown>]>([
    ['401 sans message', repondre(401, ''), { ok: false, revoque: true, erreur: 'Session révoquée ou expirée.' }],
    [
      '403 du rôle',
      repondre(403, '{"ok":false,"erreur":"Rôle Lecteur : accès strictement en lecture seule."}'),
      { ok: false, erreur: 'Rôle Lecteur : accès strictement en lecture seule.' },
    ],
    ['403 sans message', repondre(403, 'x'), { ok: false, erreur: 'Action refusée pour votre rôle.' }],
    [
      '409',
      repondre(409, '{"ok":false,"conflit":true,"current":{"id":"x"},"revision":9}'),
      { ok: false, conflit: true, current: { id: 'x' }, revision: 9, erreur: 'Conflit de version.' },
    ],
    [
      '400 tel quel',
      repondre(400, '{"ok":false,"erreur":"Type de mutation inconnu."}'),
      { ok: false, erreur: 'Type de mutation inconnu.' },
    ],
    [
      '503 : non écrit par l’appareil principal, gardé ici pour être renvoyé',
      repondre(503, '{"ok":false,"erreur":"Changement non enregistré : disque plein."}'),
      { ok: false, horsLigne: true, erreur: 'Changement non enregistré : disque plein.' },
    ],
    [
      'aucune réponse',
      sansReseau,
      { ok: false, horsLigne: true, erreur: 'Hors ligne : opération mise en attente de synchronisation.' },
    ],
  ])('envoi d’un changement : %s', async (_, requete, attendu) => {
    expect(await envoyerMutation('jeton', MUTATION, false, requete)).toEqual(attendu);
  });

  it('envoie le changement avec force et le jeton porteur', async () => {
    let envoye: RequestInit | undefined;
    await envoyerMutation('abc', MUTATION, true, (_, init) => {
      envoye = init;
      return Promise.resolve(new Response('{"ok":true}'));
    });
    expect(JSON.parse(envoye?.body as string)).toEqual({ ...MUTATION, force: true });
    expect(envoye?.headers).toMatchObject({ Authorization: 'Bearer abc' });
  });

  it("demande le sel de l'identifiant nettoyé et encodé", async () => {
    let adresse = '';
    await lireSel('  Awa Dé ', (a) => {
      adresse = a;
      return Promise.resolve(new Response('{}'));
    });
    expect(adresse).toBe('/api/wifi/salt?identifiant=awa%20d%C3%A9');
  });

  it('garde le jeton de la connexion réussie dans la session du navigateur, et l’oublie à la déconnexion', async () => {
    const demande = {
      identifiant: 'awa',
      pin_hash_hex: 'aa',
      mot_de_passe_hash_hex: '',
      code_invite: '',
      nouveau_sel_hex: '',
      nouveau_pin_hash_hex: '',
      nouveau_mdp_hash_hex: '',
      device_label: 'Navigateur collaborateur',
    };
    await connexionCollaborateur(demande, repondre(401, '{"ok":false,"erreur":"Code PIN incorrect."}'));
    expect(jetonStocke()).toBe('');
    await connexionCollaborateur(demande, repondre(200, '{"ok":true,"token":"t-1","compte":{}}'));
    expect(jetonStocke()).toBe('t-1');
    await deconnexionWifi('t-1', sansReseau);
    expect(jetonStocke()).toBe('');
  });

  it('oublie le jeton même quand le serveur ne répond plus', async () => {
    stockerJeton('t-2');
    await deconnexionWifi('t-2', sansReseau);
    expect(sessionStorage.getItem('korvel-wifi-secondary-token')).toBeNull();
  });
});
