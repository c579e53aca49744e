// The secondary device's calls to the main device's server, each turned into one answer shape the
// page can act on: the server's JSON object, with the statuses that matter (revoked session, role
// refusal, version conflict, no network) made explicit. Nothing here throws.
import { CLE_JETON_SECONDAIRE } from '../core/donnees/cles-stockage';
import { ecrireTexte, lireTexte, retirerCle, stockageSessionParDefaut } from '../core/donnees/stockage-local';
import type { ValeursChamps } from '../core/modules/types';
import type { MutationWifi } from './file-hors-ligne';

export type Requeteur = (adresse: string, init?: RequestInit) => Promise<Response>;

export interface ReponseWifi {
  readonly ok?: unknown;
  readonly erreur?: unknown;
  readonly [cle: string]: unknown;
}

export interface ResultatLecture extends ReponseWifi {
  readonly revoque?: boolean;
}

export interface ResultatEnvoi extends ReponseWifi {
  readonly revoque?: boolean;
  readonly horsLigne?: boolean;
  readonly conflit?: boolean;
  readonly current?: unknown;
  readonly record?: ValeursChamps;
}

export const MESSAGE_RESEAU_INACCESSIBLE = 'Réseau Wi-Fi temporairement inaccessible.';
export const MESSAGE_HORS_LIGNE_ENVOI = 'Hors ligne : opération mise en attente de synchronisation.';

const requeteParDefaut: Requeteur = (adresse, init) => fetch(adresse, init);

// Where the browser keeps the token: the tab's session storage, gone with the tab.
export const jetonStocke = (): string => lireTexte(CLE_JETON_SECONDAIRE, stockageSessionParDefaut()) ?? '';
export const stockerJeton = (jeton: string): void => {
  ecrireTexte(CLE_JETON_SECONDAIRE, jeton, stockageSessionParDefaut());
};
export const oublierJeton = (): void => {
  retirerCle(CLE_JETON_SECONDAIRE, stockageSessionParDefaut());
};

// An answer body that is not a JSON object counts as an empty one.
async function corpsJson(reponse: Response): Promise<ReponseWifi> {
  try {
    const corps: unknown = await reponse.json();
    return typeof corps === 'object' && corps !== null && !Array.isArray(corps) ? (corps as ReponseWifi) : {};
  } catch {
    return {};
  }
}

const texteOu = (valeur: unknown, defaut: string): string =>
  typeof valeur === 'string' && valeur !== '' ? valeur : defaut;

const enTetesJson = { Accept: 'application/json', 'Content-Type': 'application/json' };
const porteur = (jeton: string) => ({ Authorization: `Bearer ${jeton}` });

async function poster(requete: Requeteur, chemin: string, corps: unknown, jeton?: string): Promise<Response> {
  return requete(chemin, {
    method: 'POST',
    headers: { ...enTetesJson, ...(jeton === undefined ? {} : porteur(jeton)) },
    body: JSON.stringify(corps),
    cache: 'no-store',
  });
}

// No answer at all (network down, server stopped) gives undefined; any answer gives its body.
async function corpsOuRien(envoi: () => Promise<Response>): Promise<ReponseWifi | undefined> {
  try {
    return await corpsJson(await envoi());
  } catch {
    return undefined;
  }
}

/** @public Read through `typeof client` by the join screen's calls, which the dead-export check cannot follow. */
export function rejoindreParCode(
  code: string,
  libelle: string,
  requete: Requeteur = requeteParDefaut,
): Promise<ReponseWifi | undefined> {
  return corpsOuRien(() => poster(requete, '/api/wifi/rejoindre', { code: code.trim(), device_label: libelle }));
}

export function lireSel(identifiant: string, requete: Requeteur = requeteParDefaut): Promise<ReponseWifi | undefined> {
  const valeur = encodeURIComponent(identifiant.trim().toLowerCase());
  return corpsOuRien(() =>
    requete(`/api/wifi/salt?identifiant=${valeur}`, { headers: { Accept: 'application/json' }, cache: 'no-store' }),
  );
}

export interface DemandeConnexion {
  readonly identifiant: string;
  readonly pin_hash_hex: string;
  readonly mot_de_passe_hash_hex: string;
  readonly code_invite: string;
  readonly nouveau_sel_hex: string;
  readonly nouveau_pin_hash_hex: string;
  readonly nouveau_mdp_hash_hex: string;
  readonly device_label: string;
}

// Only derived keys travel: the page derives them before calling (see connexion-collaborateur).
export async function connexionCollaborateur(
  demande: DemandeConnexion,
  requete: Requeteur = requeteParDefaut,
): Promise<ReponseWifi | undefined> {
  const reponse = await corpsOuRien(() => poster(requete, '/api/wifi/login', demande));
  if (reponse?.ok === true && typeof reponse['token'] === 'string' && reponse['token'] !== '') {
    stockerJeton(reponse['token']);
  }
  return reponse;
}

export async function lireSnapshotWifi(jeton: string, requete: Requeteur = requeteParDefaut): Promise<ResultatLecture> {
  let reponse: Response;
  try {
    reponse = await requete('/api/wifi/snapshot', {
      headers: { Accept: 'application/json', ...porteur(jeton) },
      cache: 'no-store',
    });
  } catch {
    return { ok: false, erreur: MESSAGE_RESEAU_INACCESSIBLE };
  }
  const corps = await corpsJson(reponse);
  if (reponse.status === 401 || reponse.status === 403) {
    return {
      ok: false,
      revoque: true,
      erreur: texteOu(corps.erreur, 'Session expirée ou révoquée par le Propriétaire.'),
    };
  }
  return corps;
}

export async function envoyerMutation(
  jeton: string,
  mutation: MutationWifi,
  force = false,
  requete: Requeteur = requeteParDefaut,
): Promise<ResultatEnvoi> {
  let reponse: Response;
  try {
    // What only this device needs stays here.
    const envoi = { ...mutation, force, base_enregistrement: undefined, compte_id: undefined };
    reponse = await poster(requete, '/api/wifi/mutate', envoi, jeton);
  } catch {
    return { ok: false, horsLigne: true, erreur: MESSAGE_HORS_LIGNE_ENVOI };
  }
  const corps = await corpsJson(reponse);
  switch (reponse.status) {
    case 401:
      return { ok: false, revoque: true, erreur: texteOu(corps.erreur, 'Session révoquée ou expirée.') };
    case 403:
      return { ok: false, erreur: texteOu(corps.erreur, 'Action refusée pour votre rôle.') };
    // The main device could not write the change down: it is not saved there, so this device keeps
    // it and sends it again, as when the network is away.
    case 503:
      return { ok: false, horsLigne: true, erreur: texteOu(corps.erreur, MESSAGE_HORS_LIGNE_ENVOI) };
    case 409:
      return {
        ok: false,
        conflit: true,
        current: corps['current'],
        revision: corps['revision'],
        erreur: texteOu(corps.erreur, 'Conflit de version.'),
      };
    default:
      return corps;
  }
}

export async function deconnexionWifi(jeton: string, requete: Requeteur = requeteParDefaut): Promise<void> {
  oublierJeton();
  try {
    await poster(requete, '/api/wifi/logout', {}, jeton);
  } catch {
    // The session then ends on the server after its 5 minutes without a request.
  }
}
