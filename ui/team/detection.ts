// Whether this page is a team member's device working through the main device's server, decided
// once at start-up before anything else is read.
import type { Requeteur } from './client-wifi';

export const CHEMIN_REJOINDRE = '/rejoindre-equipe';

export interface EnvironnementPage {
  readonly chemin: string;
  readonly recherche: string;
  // The local network server marks the pages it serves with a meta element.
  readonly marqueurServeur: boolean;
  readonly hotePresent: boolean;
}

export type DetectionAppareil =
  | { readonly secondaire: false }
  | {
      readonly secondaire: true;
      readonly invite: string;
      readonly app_nom?: string;
      readonly app_version?: string;
      readonly structure_nom?: string;
      readonly revision?: number;
    };

const PRINCIPAL: DetectionAppareil = { secondaire: false };

const texte = (valeur: unknown): string | undefined => (typeof valeur === 'string' ? valeur : undefined);

export async function detecterAppareilSecondaire(
  page: EnvironnementPage,
  requete: Requeteur = (adresse, init) => fetch(adresse, init),
): Promise<DetectionAppareil> {
  const invite = (new URLSearchParams(page.recherche).get('invite') ?? '').trim();
  const cheminJonction = page.chemin.includes(CHEMIN_REJOINDRE);
  const jonction = cheminJonction || invite !== '';
  // The program's own window is the main device unless it was pointed at an invitation.
  if (page.hotePresent && !jonction) return PRINCIPAL;
  if (!page.marqueurServeur && !jonction) return PRINCIPAL;
  const selonJonction: DetectionAppareil = jonction ? { secondaire: true, invite } : PRINCIPAL;
  let reponse: Response;
  try {
    reponse = await requete('/api/wifi/info', { headers: { Accept: 'application/json' }, cache: 'no-store' });
  } catch {
    return selonJonction;
  }
  if (!reponse.ok) return selonJonction;
  if (!(reponse.headers.get('content-type') ?? '').includes('application/json')) return PRINCIPAL;
  let info: unknown;
  try {
    info = await reponse.json();
  } catch {
    return selonJonction;
  }
  if (typeof info !== 'object' || info === null || (info as Record<string, unknown>)['mode_principal'] !== true) {
    return selonJonction;
  }
  const champs = info as Record<string, unknown>;
  const revision = champs['revision'];
  return {
    secondaire: true,
    invite,
    ...optionnel('app_nom', texte(champs['app_nom'])),
    ...optionnel('app_version', texte(champs['app_version'])),
    ...optionnel('structure_nom', texte(champs['structure_nom'])),
    ...(typeof revision === 'number' ? { revision } : {}),
  };
}

const optionnel = (cle: string, valeur: string | undefined): Readonly<Record<string, string>> =>
  valeur === undefined ? {} : { [cle]: valeur };

// The label the main device lists for this device: the first family the browser's text names.
const FAMILLES: readonly (readonly [RegExp, string])[] = [
  [/android/i, 'Téléphone / Tablette Android'],
  [/iphone|ipad|ios/i, 'iPhone / iPad'],
  [/windows/i, 'Ordinateur Windows'],
  [/mac/i, 'Ordinateur Mac'],
];

export function libelleAppareil(agent: string = navigator.userAgent): string {
  return FAMILLES.find(([motif]) => motif.test(agent))?.[1] ?? 'Navigateur collaborateur';
}

// The digits of an invitation as the code field takes them.
export const chiffresInvitation = (invite: string): string => invite.replace(/[^0-9]/g, '').slice(0, 6);
