// The automatic locks: after 15 minutes without a pointer or key press, and after 15 minutes with
// the window hidden. The rules are plain functions of the times; `surveillerActivite` wires them
// to the window's events and timers, all injected so tests run on a controlled clock.

export const DELAI_INACTIVITE_MS = 15 * 60_000;
export const DELAI_ARRIERE_PLAN_MS = 15 * 60_000;
export const INTERVALLE_VERIFICATION_MS = 15_000;

export const RAISON_DEMARRAGE = 'Saisissez votre code PIN à 6 chiffres pour accéder à vos données locales.';
export const RAISON_MANUELLE = 'Session verrouillée manuellement.';
export const RAISON_INACTIVITE = "Verrouillage automatique après 15 minutes d'inactivité.";
export const RAISON_ARRIERE_PLAN = 'Verrouillage automatique après 15 minutes en arrière-plan.';

export function inactiviteDepassee(
  derniereActiviteMs: number,
  maintenantMs: number,
  delaiMs = DELAI_INACTIVITE_MS,
): boolean {
  return maintenantMs - derniereActiviteMs >= delaiMs;
}

// On the window's return: undefined when it was never noted hidden or came back in time.
export function arrierePlanDepasse(
  masqueDepuisMs: number | undefined,
  maintenantMs: number,
  delaiMs = DELAI_ARRIERE_PLAN_MS,
): boolean {
  return masqueDepuisMs !== undefined && maintenantMs - masqueDepuisMs >= delaiMs;
}

export interface EnvironnementSurveillance {
  readonly maintenant: () => number;
  readonly repeter: (action: () => void, intervalleMs: number) => () => void;
  // Pointer and key presses anywhere in the window.
  readonly ecouterActivite: (action: () => void) => () => void;
  readonly ecouterVisibilite: (action: (masquee: boolean) => void) => () => void;
}

export interface DelaisSurveillance {
  readonly inactiviteMs: number;
  readonly arrierePlanMs: number;
  readonly intervalleMs: number;
}

export const DELAIS_APPAREIL_PRINCIPAL: DelaisSurveillance = {
  inactiviteMs: DELAI_INACTIVITE_MS,
  arrierePlanMs: DELAI_ARRIERE_PLAN_MS,
  intervalleMs: INTERVALLE_VERIFICATION_MS,
};

export interface RaisonsVerrouillage {
  readonly inactivite: string;
  readonly arrierePlan: string;
}

// Starts watching while a session is unlocked; the clock starts afresh now. `verrouiller` is
// called once at most; the returned function stops everything (call it on any lock).
export function surveillerActivite(
  env: EnvironnementSurveillance,
  verrouiller: (raison: string) => void,
  delais: DelaisSurveillance = DELAIS_APPAREIL_PRINCIPAL,
  raisons: RaisonsVerrouillage = { inactivite: RAISON_INACTIVITE, arrierePlan: RAISON_ARRIERE_PLAN },
): () => void {
  let derniereActivite = env.maintenant();
  let masqueeDepuis: number | undefined;
  let actif = true;

  const arrets: (() => void)[] = [];
  const arreter = () => {
    actif = false;
    for (const arret of arrets.splice(0)) arret();
  };
  const verrouillerUneFois = (raison: string) => {
    if (!actif) return;
    arreter();
    verrouiller(raison);
  };

  arrets.push(
    env.ecouterActivite(() => {
      derniereActivite = env.maintenant();
    }),
    env.repeter(() => {
      if (inactiviteDepassee(derniereActivite, env.maintenant(), delais.inactiviteMs)) {
        verrouillerUneFois(raisons.inactivite);
      }
    }, delais.intervalleMs),
    env.ecouterVisibilite((masquee) => {
      if (masquee) {
        masqueeDepuis = env.maintenant();
        return;
      }
      const depasse = arrierePlanDepasse(masqueeDepuis, env.maintenant(), delais.arrierePlanMs);
      masqueeDepuis = undefined;
      if (depasse) verrouillerUneFois(raisons.arrierePlan);
    }),
  );
  return arreter;
}

// The window's own events and timers.
export function environnementNavigateur(fenetre: Window = window): EnvironnementSurveillance {
  const document = fenetre.document;
  return {
    maintenant: () => Date.now(),
    repeter: (action, intervalleMs) => {
      const minuterie = fenetre.setInterval(action, intervalleMs);
      return () => {
        fenetre.clearInterval(minuterie);
      };
    },
    ecouterActivite: (action) => {
      const options = { capture: true, passive: true };
      fenetre.addEventListener('pointerdown', action, options);
      fenetre.addEventListener('keydown', action, options);
      return () => {
        fenetre.removeEventListener('pointerdown', action, options);
        fenetre.removeEventListener('keydown', action, options);
      };
    },
    ecouterVisibilite: (action) => {
      const ecouteur = () => {
        action(document.visibilityState === 'hidden');
      };
      document.addEventListener('visibilitychange', ecouteur);
      return () => {
        document.removeEventListener('visibilitychange', ecouteur);
      };
    },
  };
}
