// The contract between the main device's interface and the host's server: the snapshot built by
// `construireSnapshot` from records saved in a real database is pushed to the windowless server
// (korvel-lan) and read back by a team member through the server's routes.
import 'fake-indexeddb/auto';
import { IDBFactory } from 'fake-indexeddb';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { fermerBaseLocale } from '../core/donnees/base-locale';
import { enregistrer } from '../core/donnees/enregistrer';
import { lireTable } from '../core/donnees/lectures';
import { supprimer } from '../core/donnees/supprimer';
import { tablesDonnees } from '../core/donnees/tables-donnees';
import { lireTombstones } from '../core/donnees/tombstones';
import type { Enregistrement } from '../core/donnees/types';
import { identiteApplication } from '../core/identite/identite-application';
import { listeModules } from '../core/modules/liste-modules';
import { construireSnapshot } from '../team/snapshot';
import { api } from './outils/api-wifi';
import { lancerServeurLan, type ServeurLan } from './outils/serveur-lan';

const PIN = 'a1'.repeat(32);
const MOT_DE_PASSE = 'b2'.repeat(32);
const CODE_INVITATION = '482913';
const [PIECES, , , , CAISSE] = listeModules.map((module) => module.table);

const comptes = [
  { id: 'c-prop', identifiant: 'Awa', role: 'proprietaire', actif: true, sel_hex: '00'.repeat(16), pin_hash_hex: PIN },
  {
    id: 'c-op',
    identifiant: 'Mbemba',
    nom_complet: 'Mbemba Loukou',
    role: 'operateur',
    actif: true,
    sel_hex: '11'.repeat(16),
    pin_hash_hex: PIN,
    mot_de_passe_hash_hex: MOT_DE_PASSE,
  },
];

let dossier: string;
let serveur: ServeurLan;
let base: string;
let tablesStockees: Record<string, Enregistrement[]>;

async function appeler(chemin: string, corps?: unknown, jeton?: string): Promise<Record<string, unknown>> {
  const reponse = await api(base, chemin, corps, jeton);
  const json = reponse.json as Record<string, unknown>;
  expect(reponse.statut, `${chemin} : ${JSON.stringify(json)}`).toBe(200);
  return json;
}

beforeAll(async () => {
  fermerBaseLocale();
  globalThis.indexedDB = new IDBFactory();
  if (!PIECES || !CAISSE) throw new Error('modules manquants');
  await enregistrer(PIECES, { titre_spectacle: 'Les Tambours du Carrefour', duree_minutes: 75 }, 'Awa');
  await enregistrer(PIECES, { titre_spectacle: 'Mwana Mboka', notes: 'Accents : é, è, ç, « guillemets »' }, 'Awa');
  await enregistrer(PIECES, { titre_spectacle: 'Exercice de formation' }, 'Awa', true);
  const retiree = await enregistrer(CAISSE, { libelle_operation: 'Cachet annulé', montant: 150000 }, 'Awa');
  await enregistrer(CAISSE, { libelle_operation: 'Billetterie du samedi', montant: 87500 }, 'Awa');
  await supprimer(CAISSE, [retiree.id], 'Awa');

  tablesStockees = {};
  for (const module of listeModules) tablesStockees[module.table] = await lireTable<Enregistrement>(module.table);
  const snapshotJson = construireSnapshot({
    tables: tablesStockees,
    comptes,
    invitationsStockees: [
      {
        code: CODE_INVITATION,
        collaborateur_id: 'c-op',
        identifiant: 'Mbemba',
        statut: 'active',
        // Stored as text by the team screen; the snapshot gives the server its milliseconds.
        expire_le: new Date(Date.now() + 15 * 60_000).toISOString(),
      },
    ],
    invitationsEnMemoire: [],
    tombstones: await lireTombstones(),
    structureStockee: { nomOrganisme: 'Troupe du Fleuve' },
    structureParDefaut: { nomOrganisme: 'Mon Entreprise', devise: 'FCFA' },
    generation: 2,
  });

  dossier = await mkdtemp(join(tmpdir(), 'korvel-contrat-'));
  serveur = lancerServeurLan({ LOCALAPPDATA: dossier });
  const statut = await serveur.commande<{ port: number }>('demarrer_serveur_wifi', { port: 47820, snapshotJson });
  base = `http://127.0.0.1:${String(statut.port)}`;
});

afterAll(async () => {
  await serveur.arreter();
  await rm(dossier, { recursive: true, force: true });
});

describe('le snapshot du poste principal lu par un collaborateur', () => {
  it('rejoint avec l’invitation, se connecte et relit exactement les données enregistrées', async () => {
    expect(await appeler('/api/wifi/info')).toMatchObject({
      ok: true,
      app_nom: identiteApplication.nom,
      app_version: identiteApplication.version,
      structure_nom: 'Troupe du Fleuve',
    });
    expect(await appeler('/api/wifi/rejoindre', { code: CODE_INVITATION })).toMatchObject({
      identifiant: 'Mbemba',
      role: 'operateur',
      a_mot_de_passe: true,
    });
    const connexion = await appeler('/api/wifi/login', {
      identifiant: 'mbemba',
      pin_hash_hex: PIN,
      mot_de_passe_hash_hex: MOT_DE_PASSE,
      code_invite: CODE_INVITATION,
    });
    const jeton = connexion['token'];
    if (typeof jeton !== 'string') throw new Error('jeton absent');

    const lu = await appeler('/api/wifi/snapshot', undefined, jeton);
    expect(lu['generation']).toBe(2);
    expect(lu['structure']).toEqual({ nomOrganisme: 'Troupe du Fleuve', devise: 'FCFA' });
    // The team member's own account, without its salt or hashes.
    expect(lu['compte']).toEqual({
      actif: true,
      id: 'c-op',
      identifiant: 'Mbemba',
      nom_complet: 'Mbemba Loukou',
      role: 'operateur',
    });

    const tables = lu['tables'] as Record<string, Enregistrement[]>;
    expect(Object.keys(tables).sort()).toEqual([...tablesDonnees].sort());
    const sansFormation = (liste: Enregistrement[]) => liste.filter((e) => !e.est_formation);
    for (const module of listeModules) {
      expect(tables[module.table], module.table).toEqual(sansFormation(tablesStockees[module.table] ?? []));
    }
    expect(tables[PIECES ?? '']?.map((e) => e['titre_spectacle'])).toEqual(
      expect.arrayContaining(['Les Tambours du Carrefour', 'Mwana Mboka']),
    );
    expect(tables[PIECES ?? '']).toHaveLength(2);
    expect(lu['tombstones']).toEqual(await lireTombstones());
    expect(lu['tombstones']).toHaveLength(1);

    // The invitation was used by the login: a second join is refused.
    const deuxieme = await fetch(`${base}/api/wifi/rejoindre`, {
      method: 'POST',
      body: JSON.stringify({ code: CODE_INVITATION }),
    });
    expect(deuxieme.status).toBe(400);
  });
});
