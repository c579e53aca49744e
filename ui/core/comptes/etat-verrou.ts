// The lock state the shell reads and changes: the current account, the lock flag and its reason.
// Unlocking opens the window's session and starts the automatic locks; every lock ends both.
import type { Compte } from './compte';
import {
  compteDeLaSession,
  fermerSession,
  ouvrirSession,
  stockagesSessionParDefaut,
  type StockagesSession,
} from './session';
import { RAISON_DEMARRAGE, surveillerActivite, type EnvironnementSurveillance } from './verrouillage-auto';

export interface EtatVerrou {
  readonly compte: Compte | null;
  readonly verrouille: boolean;
  // Shown on the lock screen; empty when unlocked.
  readonly raison: string;
}

export interface ControleurVerrou {
  readonly etat: () => EtatVerrou;
  readonly abonner: (ecouteur: (etat: EtatVerrou) => void) => () => void;
  readonly verrouiller: (raison: string) => void;
  readonly deverrouiller: (compte: Compte) => Promise<void>;
}

export interface OptionsControleurVerrou {
  readonly session?: StockagesSession;
  // Undefined where no automatic lock should run (tests of other screens).
  readonly surveillance?: EnvironnementSurveillance;
}

export function creerControleurVerrou(initial: EtatVerrou, options: OptionsControleurVerrou = {}): ControleurVerrou {
  const session = options.session ?? stockagesSessionParDefaut();
  let etat = initial;
  let arreterSurveillance: (() => void) | undefined;
  const ecouteurs = new Set<(etat: EtatVerrou) => void>();

  const publier = (suivant: EtatVerrou) => {
    etat = suivant;
    for (const ecouteur of [...ecouteurs]) ecouteur(etat);
  };

  const surveiller = () => {
    arreterSurveillance?.();
    arreterSurveillance = options.surveillance
      ? surveillerActivite(options.surveillance, (raison) => {
          verrouiller(raison);
        })
      : undefined;
  };

  function verrouiller(raison: string): void {
    arreterSurveillance?.();
    arreterSurveillance = undefined;
    fermerSession(session);
    publier({ compte: null, verrouille: true, raison });
  }

  async function deverrouiller(compte: Compte): Promise<void> {
    await ouvrirSession(compte.id, session);
    publier({ compte, verrouille: false, raison: '' });
    surveiller();
  }

  if (!initial.verrouille && initial.compte) surveiller();

  return {
    etat: () => etat,
    abonner: (ecouteur) => {
      ecouteurs.add(ecouteur);
      return () => {
        ecouteurs.delete(ecouteur);
      };
    },
    verrouiller,
    deverrouiller,
  };
}

export type Demarrage =
  { readonly premierDemarrage: true } | { readonly premierDemarrage: false; readonly etat: EtatVerrou };

// At start-up: the first-run wizard without any account; else the session this window still
// holds (a reload), or the lock screen.
export async function etatAuDemarrage(
  comptes: readonly Compte[],
  session: StockagesSession = stockagesSessionParDefaut(),
): Promise<Demarrage> {
  if (comptes.length === 0) return { premierDemarrage: true };
  const compte = await compteDeLaSession(comptes, session);
  if (compte) return { premierDemarrage: false, etat: { compte, verrouille: false, raison: '' } };
  fermerSession(session);
  return { premierDemarrage: false, etat: { compte: null, verrouille: true, raison: RAISON_DEMARRAGE } };
}
