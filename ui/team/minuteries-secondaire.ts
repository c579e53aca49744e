// The clocks of a signed-in secondary device: the 4-second exchange with the main device, and the
// end of the session after 5 minutes without the user, whether the page stayed open (the 4-second
// refreshes keep the server's session alive, so the page must end it itself) or sat in the background.
import { MESSAGE_ARRIERE_PLAN, MESSAGE_INACTIVITE, type SessionSecondaire } from './session-secondaire';

export const PERIODE_ECHANGE_MS = 4_000;
export const PERIODE_INACTIVITE_MS = 15_000;
export const LIMITE_INACTIVITE_MS = 300_000;

export interface EnvironnementMinuteries {
  readonly maintenant: () => number;
  readonly repeter: (action: () => void, periodeMs: number) => () => void;
  // Pointer and key presses.
  readonly surActivite: (action: () => void) => () => void;
  readonly surVisibilite: (action: (visible: boolean) => void) => () => void;
}

export function environnementPageMinuteries(): EnvironnementMinuteries {
  return {
    maintenant: () => Date.now(),
    repeter: (action, periodeMs) => {
      const id = setInterval(action, periodeMs);
      return () => {
        clearInterval(id);
      };
    },
    surActivite: (action) => {
      const options = { capture: true, passive: true };
      window.addEventListener('pointerdown', action, options);
      window.addEventListener('keydown', action, options);
      return () => {
        window.removeEventListener('pointerdown', action, options);
        window.removeEventListener('keydown', action, options);
      };
    },
    surVisibilite: (action) => {
      const ecouter = () => {
        action(document.visibilityState === 'visible');
      };
      document.addEventListener('visibilitychange', ecouter);
      return () => {
        document.removeEventListener('visibilitychange', ecouter);
      };
    },
  };
}

// Started when an account signs in, stopped (the returned function) when the session ends.
export function demarrerMinuteries(
  session: SessionSecondaire,
  environnement: EnvironnementMinuteries = environnementPageMinuteries(),
): () => void {
  let derniereActivite = environnement.maintenant();
  let masqueeDepuis: number | undefined;
  const arrets = [
    environnement.repeter(() => void session.battement(), PERIODE_ECHANGE_MS),
    environnement.repeter(() => {
      if (environnement.maintenant() - derniereActivite >= LIMITE_INACTIVITE_MS) {
        void session.terminer(MESSAGE_INACTIVITE, true);
      }
    }, PERIODE_INACTIVITE_MS),
    environnement.surActivite(() => {
      derniereActivite = environnement.maintenant();
    }),
    environnement.surVisibilite((visible) => {
      if (!visible) {
        masqueeDepuis = environnement.maintenant();
        return;
      }
      const depuis = masqueeDepuis;
      masqueeDepuis = undefined;
      if (depuis !== undefined && environnement.maintenant() - depuis >= LIMITE_INACTIVITE_MS) {
        void session.terminer(MESSAGE_ARRIERE_PLAN, true);
      }
    }),
  ];
  return () => {
    for (const arreter of arrets) arreter();
  };
}
