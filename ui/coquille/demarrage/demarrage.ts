// The interface's start-up, from the loading text to the first screen: main or secondary device,
// the session and the organisation's structure, with the record counts started alongside.
import type { Appareil } from '../../core/appareil/appareil';
import { pontHote } from '../../core/hote/pont';
import { lireStructure, type Structure } from '../../core/parametres/structure';
import { compterEnregistrements, type ComptesModules } from './comptes-enregistrements';
import type { Compte } from '../../core/comptes/compte';
import { sessionAppareilPrincipal, type EtatSession } from './session';
import { detecterAppareilSecondaire, type DetectionAppareil, type EnvironnementPage } from '../../team/detection';
import { creerSessionSecondaire, type SessionSecondaire } from '../../team/session-secondaire';
import { appareilsPrincipal, appareilsSecondaire, type AppareilsPoste } from './appareils';

export { CHEMIN_REJOINDRE } from '../../team/detection';

const META_HOTE_WIFI = 'meta[name="korvel-wifi-host"]';

export function environnementPage(): EnvironnementPage {
  return {
    chemin: location.pathname,
    recherche: location.search,
    marqueurServeur: document.querySelector(META_HOTE_WIFI) !== null,
    hotePresent: pontHote() !== undefined,
  };
}

export interface DonneesDemarrage {
  readonly session: EtatSession;
  readonly utilisateurs: readonly Compte[];
  readonly structure: Structure;
  readonly comptes: ComptesModules;
}

export type DetectionSecondaire = Extract<DetectionAppareil, { secondaire: true }>;

export type Demarrage =
  | {
      readonly appareil: 'principal';
      readonly appareils: AppareilsPoste;
      readonly donnees: Omit<DonneesDemarrage, 'comptes'>;
      // Still running when the first screen shows: only the working screens need the counts.
      readonly comptes: Promise<ComptesModules>;
    }
  | {
      readonly appareil: 'secondaire';
      readonly appareils: AppareilsPoste;
      readonly detection: DetectionSecondaire;
      readonly session: SessionSecondaire;
    };

export function recompter(appareil: Appareil): Promise<ComptesModules> {
  return compterEnregistrements((table) => appareil.lireTable(table));
}

export async function demarrerApplication(page: EnvironnementPage = environnementPage()): Promise<Demarrage> {
  const detection = await detecterAppareilSecondaire(page);
  // A secondary device works on the main device's data only: it resumes the session this tab
  // still holds, or shows the join and login screen.
  if (detection.secondaire) {
    document.documentElement.dataset['appareil'] = 'secondaire';
    const session = creerSessionSecondaire();
    await session.reprendre();
    return { appareil: 'secondaire', appareils: appareilsSecondaire(session), detection, session };
  }
  // Counting reads every record of the module tables: it runs meanwhile, and neither the lock
  // screen nor the wizard waits for it.
  const appareils = appareilsPrincipal();
  const comptes = recompter(appareils.reel);
  // Its failure is the caller's to show; a failure while the session is still being read must not
  // count as unhandled in the meantime.
  comptes.catch(() => undefined);
  const [session, structure] = await Promise.all([sessionAppareilPrincipal(), lireStructure()]);
  return { appareil: 'principal', appareils, donnees: { ...session, structure }, comptes };
}
