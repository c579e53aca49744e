// Two team members' phones against the real windowless server (korvel-lan) over loopback, each
// through the page's own session (queue, merge by field, conflict window): every change lands,
// merges, or reaches a person; nothing disappears silently.
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { stockageMemoire } from '../core/donnees/stockage-memoire';
import { listeModules } from '../core/modules/liste-modules';
import type { TableDonnees } from '../core/appareil/appareil';
import { creerFileConflits, type FileConflits } from '../core/synchro/file-conflits';
import * as client from '../team/client-wifi';
import { creerSessionSecondaire, type Client, type SessionSecondaire } from '../team/session-secondaire';
import { lancerServeurLan, type ServeurLan } from './outils/serveur-lan';

const PIN = 'e5'.repeat(32);
const MOT_DE_PASSE = 'f6'.repeat(32);
const PIECES = (listeModules[0]?.table ?? '') as TableDonnees;
const BASE = { id: 'p1', titre_spectacle: 'Antigone', lieu: 'Brazzaville', version_enregistrement: 3 };

const compte = (id: string, identifiant: string) => ({
  id,
  identifiant,
  role: 'gestionnaire',
  actif: true,
  sel_hex: '33'.repeat(16),
  pin_hash_hex: PIN,
  mot_de_passe_hash_hex: MOT_DE_PASSE,
});

const snapshot = (generation: number, piece: Record<string, unknown> = BASE) =>
  JSON.stringify({
    identifiant_paquet: 'com.korvel.scenarel',
    generation,
    comptes: [compte('c-awa', 'Awa'), compte('c-bruno', 'Bruno')],
    tables: { [PIECES]: [piece] },
    tombstones: [],
  });

interface Telephone {
  session: SessionSecondaire;
  conflits: FileConflits;
  enLigne: boolean;
  connecter: () => Promise<void>;
}

interface Tirage {
  mutations: { type: string; fusion?: string[] }[];
}

let dossier: string;
let serveur: ServeurLan;
let base: string;

beforeEach(async () => {
  // The phones' persistent storage: one browser per account is enough, the queue being per account.
  globalThis.localStorage = stockageMemoire() as unknown as Storage;
  dossier = await mkdtemp(join(tmpdir(), 'korvel-deux-'));
  serveur = lancerServeurLan({ LOCALAPPDATA: dossier });
  const statut = await serveur.commande<{ port: number }>('demarrer_serveur_wifi', {
    port: 0,
    snapshotJson: snapshot(0),
  });
  base = `http://127.0.0.1:${String(statut.port)}`;
});

afterEach(async () => {
  await serveur.arreter();
  await rm(dossier, { recursive: true, force: true });
});

function telephone(identifiant: string): Telephone {
  const conflits = creerFileConflits();
  const etat = { enLigne: true };
  // The page's own calls, to this server; without Wi-Fi they fail as fetch does.
  const requete: client.Requeteur = (adresse, init) =>
    etat.enLigne ? fetch(base + adresse, init) : Promise.reject(new TypeError('Failed to fetch'));
  const appels: Client = {
    lireSnapshotWifi: (jeton) => client.lireSnapshotWifi(jeton, requete),
    envoyerMutation: (jeton, mutation, force) => client.envoyerMutation(jeton, mutation, force, requete),
    deconnexionWifi: (jeton) => client.deconnexionWifi(jeton, requete),
    oublierJeton: () => undefined,
  };
  const session = creerSessionSecondaire({ client: appels, conflits });
  return {
    session,
    conflits,
    get enLigne() {
      return etat.enLigne;
    },
    set enLigne(valeur: boolean) {
      etat.enLigne = valeur;
    },
    connecter: async () => {
      const reponse = await fetch(`${base}/api/wifi/login`, {
        method: 'POST',
        headers: { 'Content-Type': 'application/json' },
        body: JSON.stringify({ identifiant, pin_hash_hex: PIN, mot_de_passe_hash_hex: MOT_DE_PASSE }),
      });
      const corps = (await reponse.json()) as Record<string, unknown>;
      expect(reponse.status, JSON.stringify(corps)).toBe(200);
      await session.ouvrir(String(corps['token']), corps);
    },
  };
}

const modifier = (t: Telephone, champs: Record<string, unknown>) =>
  t.session.muter({ type: 'upsert', table: PIECES, record: { ...BASE, ...champs }, base_version: 3 });
const supprimer = (t: Telephone) => t.session.muter({ type: 'delete', table: PIECES, id: 'p1' });

interface Cas {
  nom: string;
  jouer: (awa: Telephone, bruno: Telephone) => Promise<void>;
  // The server's record afterwards (undefined: deleted, tombstone kept).
  fiche: Record<string, unknown> | undefined;
  // Changes handed to the main device, in order, with the fields merged.
  tirees: string[];
  // Conflicts each phone shows its user, by the field values it kept.
  conflitsAwa: Record<string, unknown>[];
  conflitsBruno: Record<string, unknown>[];
}

const CAS: Cas[] = [
  {
    nom: 'modification et modification du même champ : la seconde va à la fenêtre de conflit',
    jouer: async (awa, bruno) => {
      await modifier(awa, { titre_spectacle: 'Antigone (Awa)' });
      await modifier(bruno, { titre_spectacle: 'Antigone (Bruno)' });
    },
    fiche: { titre_spectacle: 'Antigone (Awa)', lieu: 'Brazzaville', version_enregistrement: 4 },
    tirees: ['upsert'],
    conflitsAwa: [],
    conflitsBruno: [{ titre_spectacle: 'Antigone (Bruno)' }],
  },
  {
    nom: 'modification et modification de champs différents : fusionnées',
    jouer: async (awa, bruno) => {
      await modifier(awa, { titre_spectacle: 'Antigone (Awa)' });
      await modifier(bruno, { lieu: 'Dolisie' });
    },
    fiche: { titre_spectacle: 'Antigone (Awa)', lieu: 'Dolisie', version_enregistrement: 5 },
    tirees: ['upsert', 'upsert fusion=lieu'],
    conflitsAwa: [],
    conflitsBruno: [],
  },
  {
    nom: 'suppression puis modification : la modification recrée la fiche, les deux vont au poste principal',
    jouer: async (awa, bruno) => {
      await supprimer(awa);
      await modifier(bruno, { lieu: 'Dolisie' });
    },
    fiche: { titre_spectacle: 'Antigone', lieu: 'Dolisie', version_enregistrement: 1 },
    tirees: ['delete', 'upsert'],
    conflitsAwa: [],
    conflitsBruno: [],
  },
  {
    nom: 'suppression et suppression : la fiche part une fois, les deux suppressions sont transmises',
    jouer: async (awa, bruno) => {
      await supprimer(awa);
      await supprimer(bruno);
    },
    fiche: undefined,
    tirees: ['delete', 'delete'],
    conflitsAwa: [],
    conflitsBruno: [],
  },
  {
    nom: 'restauration puis modification lue avant : la fenêtre de conflit, la fiche restaurée reste',
    jouer: async (awa) => {
      await serveur.commande('maj_snapshot_wifi', {
        snapshotJson: snapshot(1, { ...BASE, titre_spectacle: 'Antigone (restaurée)', version_enregistrement: 2 }),
      });
      await modifier(awa, { lieu: 'Dolisie' });
    },
    fiche: { titre_spectacle: 'Antigone (restaurée)', lieu: 'Brazzaville', version_enregistrement: 2 },
    tirees: [],
    conflitsAwa: [{ lieu: 'Dolisie' }],
    conflitsBruno: [],
  },
  {
    nom: 'trois jours hors ligne puis reconnexion : le changement en attente part, fusionné',
    jouer: async (awa, bruno) => {
      awa.enLigne = false;
      await modifier(awa, { titre_spectacle: 'Antigone (hors ligne)' });
      expect(awa.session.etat().file).toHaveLength(1);
      await modifier(bruno, { lieu: 'Dolisie' });
      // Days later the session has ended: the same account logs in again on this browser.
      await awa.session.terminer('Session Wi-Fi expirée.', false);
      awa.enLigne = true;
      await awa.connecter();
      await awa.session.viderFile();
      expect(awa.session.etat().file).toEqual([]);
    },
    fiche: { titre_spectacle: 'Antigone (hors ligne)', lieu: 'Dolisie', version_enregistrement: 5 },
    tirees: ['upsert', 'upsert fusion=titre_spectacle'],
    conflitsAwa: [],
    conflitsBruno: [],
  },
];

describe('deux téléphones sur la même fiche, contre le vrai serveur', () => {
  it.each(CAS.map((cas) => [cas.nom, cas] as const))('%s', async (_, cas) => {
    const awa = telephone('awa');
    const bruno = telephone('bruno');
    await awa.connecter();
    await bruno.connecter();
    await cas.jouer(awa, bruno);

    const lu = (await (
      await fetch(`${base}/api/wifi/snapshot`, {
        headers: { Authorization: `Bearer ${awa.session.etat().jeton}` },
      })
    ).json()) as { tables: Record<string, Record<string, unknown>[]>; tombstones: unknown[] };
    const fiche = lu.tables[PIECES]?.find((e) => e['id'] === 'p1');
    if (cas.fiche) expect(fiche).toMatchObject(cas.fiche);
    else {
      expect(fiche).toBeUndefined();
      expect(lu.tombstones).toMatchObject([{ id: 'p1' }]);
    }
    const tirage = await serveur.commande<Tirage>('tirer_mutations_wifi');
    expect(tirage.mutations.map((m) => (m.fusion ? `${m.type} fusion=${m.fusion.join(',')}` : m.type))).toEqual(
      cas.tirees,
    );
    expect(awa.conflits.liste().map((c) => c.local)).toMatchObject(cas.conflitsAwa);
    expect(bruno.conflits.liste().map((c) => c.local)).toMatchObject(cas.conflitsBruno);
    // Nothing waits unseen on either phone.
    expect([...awa.session.etat().file, ...bruno.session.etat().file]).toEqual([]);
  });
});
