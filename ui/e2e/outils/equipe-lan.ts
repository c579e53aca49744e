// A main device's server on loopback with the team the journeys need, set up through the server's
// own commands (as the main device pushes its snapshot), and the pages of team members' devices.
import { pbkdf2Sync, randomBytes } from 'node:crypto';
import { mkdtemp, rm } from 'node:fs/promises';
import { networkInterfaces, tmpdir } from 'node:os';
import { join } from 'node:path';
import type { Browser, Page } from 'playwright-core';
import { identiteApplication } from '../../core/identite/identite-application';
import { ITERATIONS_PBKDF2 } from '../../core/comptes/derivation-commune';
import { lancerServeurLan, type ServeurLan } from './serveur-lan';

export interface Collaborateur {
  readonly id: string;
  readonly identifiant: string;
  readonly nom_complet: string;
  readonly role: string;
  readonly pin: string;
  readonly motDePasse?: string;
  readonly premierAcces?: boolean;
}

const deriver = (secret: string, sel: string) =>
  pbkdf2Sync(secret, Buffer.from(sel, 'hex'), ITERATIONS_PBKDF2, 32, 'sha256').toString('hex');

// The account as the main device stores it: the salt and the derived keys, never the secrets.
export function compteStocke(collaborateur: Collaborateur): Record<string, unknown> {
  const sel = randomBytes(16).toString('hex');
  return {
    id: collaborateur.id,
    identifiant: collaborateur.identifiant,
    nom_complet: collaborateur.nom_complet,
    role: collaborateur.role,
    actif: true,
    premier_acces: collaborateur.premierAcces === true,
    sel_hex: sel,
    pin_hash_hex: deriver(collaborateur.pin, sel),
    mot_de_passe_hash_hex: collaborateur.motDePasse === undefined ? '' : deriver(collaborateur.motDePasse, sel),
  };
}

export interface Invitation {
  readonly code: string;
  readonly collaborateur: Collaborateur;
}

export interface DonneesEquipe {
  readonly comptes: readonly Record<string, unknown>[];
  readonly invitations?: readonly Invitation[];
  readonly tables: Readonly<Record<string, readonly Record<string, unknown>[]>>;
  readonly nomOrganisme?: string;
  // Settings of the main device laid over the name and currency (a travel time, say).
  readonly reglages?: Readonly<Record<string, unknown>>;
}

// The bookkeeping fields of a record as the main device stored it, for a snapshot's tables.
export const metaEnregistrement = (id: string) => ({
  id,
  version_enregistrement: 1,
  op_uuid: `op-${id}`,
  cree_le: '2026-11-01T08:00:00.000Z',
  modifie_le: '2026-11-01T08:00:00.000Z',
  est_exemple: false,
  est_formation: false,
});

export function snapshotEquipe(donnees: DonneesEquipe): string {
  return JSON.stringify({
    app_nom: identiteApplication.nom,
    app_version: identiteApplication.version,
    identifiant_paquet: identiteApplication.identifiantPaquet,
    structure: { nomOrganisme: donnees.nomOrganisme ?? 'Troupe du Fleuve', devise: 'FCFA', ...donnees.reglages },
    comptes: donnees.comptes,
    invitations: (donnees.invitations ?? []).map(({ code, collaborateur }) => ({
      code,
      collaborateur_id: collaborateur.id,
      identifiant: collaborateur.identifiant,
      expire_le_ms: Date.now() + 15 * 60_000,
      statut: 'active',
    })),
    tables: donnees.tables,
    tombstones: [],
  });
}

// A phone reaches the main device by its network address, never by loopback: over plain http the
// browser then treats the page as not secure and hides WebCrypto, as it does on a real network.
function adresseReseau(): string {
  const adresses = Object.values(networkInterfaces()).flatMap((liste) => liste ?? []);
  return adresses.find((a) => a.family === 'IPv4' && !a.internal)?.address ?? '127.0.0.1';
}

export interface EquipeLan {
  readonly serveur: ServeurLan;
  // For the test's own calls.
  readonly base: string;
  // For the devices' pages.
  readonly adressePages: string;
  readonly fermer: () => Promise<void>;
}

// Given a data folder, the caller keeps it; else a temporary one is made and removed at the end.
export async function demarrerEquipeLan(donnees: DonneesEquipe, dossierExistant?: string): Promise<EquipeLan> {
  const dossier = dossierExistant ?? (await mkdtemp(join(tmpdir(), 'korvel-equipe-')));
  const serveur = lancerServeurLan({ LOCALAPPDATA: dossier });
  // Port 0: the first free port from the usual one, so that two servers never fight over it.
  const statut = await serveur.commande<{ port: number }>('demarrer_serveur_wifi', {
    port: 0,
    snapshotJson: snapshotEquipe(donnees),
  });
  return {
    serveur,
    base: `http://127.0.0.1:${String(statut.port)}`,
    adressePages: `http://${adresseReseau()}:${String(statut.port)}`,
    fermer: async () => {
      await serveur.arreter();
      if (dossierExistant === undefined) await rm(dossier, { recursive: true, force: true });
    },
  };
}

export interface Appareil {
  readonly page: Page;
  readonly erreurs: string[];
  readonly fermer: () => Promise<void>;
}

// A cheap phone: 360 × 640 and a processor four times slower than this machine's.
export async function ouvrirAppareil(
  navigateur: Browser,
  adresse: string,
  { telephone = false }: { telephone?: boolean } = {},
): Promise<Appareil> {
  const contexte = await navigateur.newContext({
    viewport: telephone ? { width: 360, height: 640 } : { width: 1280, height: 860 },
    ...(telephone ? { hasTouch: true, deviceScaleFactor: 2 } : {}),
  });
  const page = await contexte.newPage();
  if (telephone) {
    const cdp = await contexte.newCDPSession(page);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  }
  const erreurs: string[] = [];
  page.on('pageerror', (erreur) => erreurs.push(erreur.message));
  await page.goto(adresse);
  return { page, erreurs, fermer: () => contexte.close() };
}

// The direct login of a known account (the "Connexion directe" tab), up to the dashboard.
export async function connecterDirectement(page: Page, collaborateur: Collaborateur): Promise<void> {
  await page.getByRole('tab', { name: 'Connexion directe' }).click();
  await page.getByLabel('Identifiant collaborateur *').fill(collaborateur.identifiant);
  if (collaborateur.motDePasse !== undefined) {
    await page.getByLabel('Mot de passe personnel *').fill(collaborateur.motDePasse);
  }
  await page.getByLabel('Code PIN personnel à 6 chiffres *').fill(collaborateur.pin);
  await page.getByRole('button', { name: "Se connecter à l'équipe" }).click();
  await page.locator('.korvel-tableau-de-bord').waitFor({ timeout: 60_000 });
}
