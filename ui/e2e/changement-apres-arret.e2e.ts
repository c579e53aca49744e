// A team member's change answered 200 by the windowless server (korvel-lan) survives the process
// being killed before the main device's pull: the next process hands it over exactly once, and
// the phone's resend of it is recognised rather than applied again.
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterEach, describe, expect, it } from 'vitest';
import { listeModules } from '../core/modules/liste-modules';
import { lancerServeurLan, type ServeurLan } from './outils/serveur-lan';

const PIN = 'c3'.repeat(32);
const MOT_DE_PASSE = 'd4'.repeat(32);
const PIECES = listeModules[0]?.table ?? '';

const snapshotJson = JSON.stringify({
  identifiant_paquet: 'com.korvel.scenarel',
  comptes: [
    {
      id: 'c-gest',
      identifiant: 'Nadège',
      role: 'gestionnaire',
      actif: true,
      sel_hex: '22'.repeat(16),
      pin_hash_hex: PIN,
      mot_de_passe_hash_hex: MOT_DE_PASSE,
    },
  ],
  tables: {
    [PIECES]: [{ id: 'piece-1', titre_spectacle: 'Le Griot', version_enregistrement: 2 }],
  },
  tombstones: [],
});

interface Tirage {
  mutations: { op_uuid: string; record?: { titre_spectacle?: string; version_enregistrement?: number } }[];
}

let dossier: string | undefined;
let serveur: ServeurLan | undefined;

afterEach(async () => {
  await serveur?.arreter();
  if (dossier) await rm(dossier, { recursive: true, force: true });
});

async function demarrer(): Promise<{ base: string; lance: ServeurLan }> {
  const lance = lancerServeurLan({ LOCALAPPDATA: dossier ?? '' });
  serveur = lance;
  const statut = await lance.commande<{ port: number }>('demarrer_serveur_wifi', { port: 0, snapshotJson });
  return { base: `http://127.0.0.1:${String(statut.port)}`, lance };
}

async function tuer(lance: ServeurLan): Promise<void> {
  await lance.tuer();
  serveur = undefined;
}

const tirer = (lance: ServeurLan) => lance.commande<Tirage>('tirer_mutations_wifi');

async function poster(base: string, chemin: string, corps: unknown, jeton?: string) {
  const reponse = await fetch(base + chemin, {
    method: 'POST',
    headers: { 'Content-Type': 'application/json', ...(jeton ? { Authorization: `Bearer ${jeton}` } : {}) },
    body: JSON.stringify(corps),
  });
  return { statut: reponse.status, corps: (await reponse.json()) as Record<string, unknown> };
}

describe('un changement accepté puis le programme tué avant le tirage', () => {
  it('est tiré une seule fois au redémarrage, et son renvoi est reconnu', async () => {
    dossier = await mkdtemp(join(tmpdir(), 'korvel-arret-'));
    const premier = await demarrer();
    const base = premier.base;
    const connexion = await poster(base, '/api/wifi/login', {
      identifiant: 'nadège',
      pin_hash_hex: PIN,
      mot_de_passe_hash_hex: MOT_DE_PASSE,
    });
    expect(connexion.statut).toBe(200);
    const jeton = String(connexion.corps['token']);
    const changement = {
      op_uuid: 'op-avant-arret',
      type: 'upsert',
      table: PIECES,
      base_version: 2,
      generation: 0,
      record: { id: 'piece-1', titre_spectacle: 'Le Griot, version longue', version_enregistrement: 2 },
    };
    expect((await poster(base, '/api/wifi/mutate', changement, jeton)).statut).toBe(200);
    await tuer(premier.lance);

    const second = await demarrer();
    const tirage = await tirer(second.lance);
    expect(
      tirage.mutations.map((m) => [m.op_uuid, m.record?.titre_spectacle, m.record?.version_enregistrement]),
    ).toEqual([['op-avant-arret', 'Le Griot, version longue', 3]]);
    expect((await tirer(second.lance)).mutations).toEqual([]);
    const renvoi = await poster(second.base, '/api/wifi/mutate', changement, jeton);
    expect(renvoi).toMatchObject({ statut: 200, corps: { idempotent: true } });

    // Killed again after the pull: nothing comes back a second time.
    await tuer(second.lance);
    const troisieme = await demarrer();
    expect((await tirer(troisieme.lance)).mutations).toEqual([]);
  });
});
