// The exchange formats of the local network server as both sides of the page read them: the main
// device pulling changes, and a secondary device joining, logging in and sending changes. Nothing
// here knows which side it runs on.
import { estObjet } from '../core/commun/objets';
import { deriverCle } from '../core/comptes/derivation';
import { normaliserIdentifiant } from '../core/comptes/compte';
import { selAleatoire } from '../core/comptes/secrets';
import type { Enregistrement } from '../core/donnees/types';
import { nouvelUuid } from '../core/donnees/uuid';

export const ROUTES_WIFI = {
  info: '/api/wifi/info',
  sel: '/api/wifi/salt',
  rejoindre: '/api/wifi/rejoindre',
  connexion: '/api/wifi/login',
  deconnexion: '/api/wifi/logout',
  snapshot: '/api/wifi/snapshot',
  mutation: '/api/wifi/mutate',
} as const;

export const CHEMIN_INVITATION = '/rejoindre-equipe';
export const PARAMETRE_INVITATION = 'invite';

export type TypeMutation = 'upsert' | 'delete';

/** `MutationWifi`: what a secondary device sends to change a record. */
export interface MutationWifi {
  op_uuid: string;
  type: TypeMutation;
  table: string;
  record?: Record<string, unknown>;
  id?: string;
  base_version?: number;
  cree_le: string;
  force?: boolean;
}

/** `MutationAcceptee`: a change the server accepted and queued for the main device. */
export interface MutationAcceptee {
  op_uuid: string;
  type: string;
  table: string;
  record?: Record<string, unknown>;
  id?: string;
  utilisateur?: string;
  // The data generation the server accepted it on.
  generation?: number;
  // The author's fields merged over another device's edit of the same base.
  fusion?: unknown[];
}

/** `SessionWifi`, as the status and the pull list the active ones. */
export interface SessionWifi {
  token: string;
  compte_id: string;
  identifiant: string;
  nom_complet: string;
  role: string;
  device_label: string;
  cree_le_ms: number;
  derniere_activite_ms: number;
  expire_le_ms: number;
  revoquee?: boolean;
}

export function estMutationAcceptee(valeur: unknown): valeur is MutationAcceptee {
  return estObjet(valeur) && typeof valeur['op_uuid'] === 'string' && typeof valeur['type'] === 'string';
}

export function estSessionWifi(valeur: unknown): valeur is SessionWifi {
  return estObjet(valeur) && typeof valeur['token'] === 'string' && typeof valeur['identifiant'] === 'string';
}

export function sessionsWifi(liste: readonly unknown[]): SessionWifi[] {
  return liste.filter(estSessionWifi);
}

/** A record change as a secondary device sends it; `base_version` only for a record it read. */
export function mutationEnregistrement(
  table: string,
  enregistrement: Enregistrement,
  baseVersion?: number,
  force = false,
): MutationWifi {
  return {
    op_uuid: enregistrement.op_uuid || nouvelUuid(),
    type: 'upsert',
    table,
    record: { ...enregistrement },
    ...(baseVersion === undefined ? {} : { base_version: baseVersion }),
    cree_le: new Date().toISOString(),
    ...(force ? { force: true } : {}),
  };
}

/** The body of a login: the server compares derived keys only, never a PIN or a password. */
export interface CorpsConnexion {
  identifiant: string;
  pin_hash_hex: string;
  mot_de_passe_hash_hex: string;
  code_invite: string;
  nouveau_sel_hex: string;
  nouveau_pin_hash_hex: string;
  nouveau_mdp_hash_hex: string;
  device_label: string;
}

export interface DemandeConnexion {
  identifiant: string;
  pin: string;
  motDePasse: string;
  // From the salt or join answer.
  selHex: string;
  aMotDePasse: boolean;
  codeInvite?: string;
  deviceLabel: string;
  // A first access sets the collaborator's own PIN and password under a new salt.
  nouveauxSecrets?: { pin: string; motDePasse: string };
  deriver?: (secret: string, selHex: string) => Promise<string>;
}

export async function corpsConnexion(demande: DemandeConnexion): Promise<CorpsConnexion> {
  const deriver = demande.deriver ?? deriverCle;
  const [pinHash, motDePasseHash] = await Promise.all([
    deriver(demande.pin, demande.selHex),
    demande.aMotDePasse ? deriver(demande.motDePasse, demande.selHex) : Promise.resolve(''),
  ]);
  let nouveaux = { nouveau_sel_hex: '', nouveau_pin_hash_hex: '', nouveau_mdp_hash_hex: '' };
  if (demande.nouveauxSecrets) {
    const sel = selAleatoire();
    const [pin, mdp] = await Promise.all([
      deriver(demande.nouveauxSecrets.pin, sel),
      deriver(demande.nouveauxSecrets.motDePasse, sel),
    ]);
    nouveaux = { nouveau_sel_hex: sel, nouveau_pin_hash_hex: pin, nouveau_mdp_hash_hex: mdp };
  }
  return {
    identifiant: normaliserIdentifiant(demande.identifiant),
    pin_hash_hex: pinHash,
    mot_de_passe_hash_hex: motDePasseHash,
    code_invite: (demande.codeInvite ?? '').trim(),
    ...nouveaux,
    device_label: demande.deviceLabel,
  };
}
