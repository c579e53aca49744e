// The interface's start-up, from the loading text to the first screen: main or secondary device,
// the session, the organisation's structure and the record counts.
import { lireTable } from '../core/donnees/lectures';
import { pontHote } from '../core/hote/pont';
import { lireStructure, structureParDefaut, type Structure } from '../core/parametres/structure';
import { compterEnregistrements, COMPTES_VIDES, type ComptesModules } from './comptes-enregistrements';
import type { Compte } from '../core/comptes/compte';
import { sessionAppareilPrincipal, sessionProprietaireProvisoire, type EtatSession } from './session';

export const CHEMIN_REJOINDRE = '/rejoindre-equipe';
const META_HOTE_WIFI = 'meta[name="korvel-wifi-host"]';

export interface EnvironnementPage {
  readonly chemin: string;
  readonly recherche: string;
  // The local network server marks the pages it serves to team members' browsers.
  readonly servieParServeurLocal: boolean;
  readonly hotePresent: boolean;
}

export function environnementPage(): EnvironnementPage {
  return {
    chemin: location.pathname,
    recherche: location.search,
    servieParServeurLocal: document.querySelector(META_HOTE_WIFI)?.getAttribute('content') === '1',
    hotePresent: pontHote() !== undefined,
  };
}

// The one place that decides between main and secondary device. Inside the program's window only
// the join path or an invitation makes it a secondary device.
export function estAppareilSecondaire(page: EnvironnementPage): boolean {
  const invitation = page.chemin.startsWith(CHEMIN_REJOINDRE) || new URLSearchParams(page.recherche).has('invite');
  if (page.hotePresent) return invitation;
  return invitation || page.servieParServeurLocal;
}

export interface DonneesDemarrage {
  readonly secondaire: boolean;
  readonly session: EtatSession;
  readonly utilisateurs: readonly Compte[];
  readonly structure: Structure;
  readonly comptes: ComptesModules;
}

export function recompter(): Promise<ComptesModules> {
  return compterEnregistrements((table) => lireTable(table));
}

export async function demarrerApplication(page: EnvironnementPage = environnementPage()): Promise<DonneesDemarrage> {
  const secondaire = estAppareilSecondaire(page);
  // A secondary device works on the main device's data only; until it is connected it has none.
  if (secondaire) {
    return {
      secondaire,
      ...(await sessionProprietaireProvisoire()),
      structure: structureParDefaut,
      comptes: COMPTES_VIDES,
    };
  }
  const [session, structure, comptes] = await Promise.all([sessionAppareilPrincipal(), lireStructure(), recompter()]);
  return { secondaire, ...session, structure, comptes };
}
