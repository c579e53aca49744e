// The session in the component tree: the lock state's controller with its automatic locks, the
// accounts the lock screen offers, and the theme the lock screen shows.
import { useEffect, useMemo, useState } from 'preact/hooks';
import type { Compte } from '../../core/comptes/compte';
import { creerControleurVerrou } from '../../core/comptes/etat-verrou';
import { lireComptes } from '../../core/comptes/lecture-comptes';
import { environnementNavigateur, RAISON_MANUELLE } from '../../core/comptes/verrouillage-auto';
import { stockageParDefaut } from '../../core/donnees/stockage-local';
import { etatSessionDepuisVerrou, type CompteSession, type EtatSession } from './session';
import { enregistrerThemeCompte, themeStocke, type Theme } from '../cadre/theme';
import { appliquerTheme } from '../navigation/useCoquille';

export interface Session {
  readonly session: EtatSession;
  readonly utilisateurs: readonly Compte[];
  readonly deverrouiller: (compte: Compte) => Promise<void>;
  // The padlock and the menus' lock entries: the account keeps its theme for the next unlock.
  readonly verrouillerManuellement: (compte: CompteSession, theme: Theme) => void;
}

export function useSession(initiale: EtatSession, utilisateursInitiaux: readonly Compte[]): Session {
  const [session, setSession] = useState(initiale);
  const [utilisateurs, setUtilisateurs] = useState(utilisateursInitiaux);
  const controleur = useMemo(
    () =>
      creerControleurVerrou(
        initiale.etat === 'ouverte'
          ? {
              compte: utilisateursInitiaux.find((c) => c.id === initiale.compte.id) ?? null,
              verrouille: false,
              raison: '',
            }
          : { compte: null, verrouille: true, raison: initiale.etat === 'verrouillee' ? initiale.raison : '' },
        { surveillance: environnementNavigateur() },
      ),
    // One controller for the page's life: its timers follow the session, not the renders.
    [],
  );

  useEffect(
    () =>
      controleur.abonner((verrou) => {
        setSession(etatSessionDepuisVerrou(verrou));
        if (!verrou.verrouille) return;
        // Accounts may have changed while unlocked (a collaborator added or revoked).
        appliquerTheme(themeStocke(stockageParDefaut(), undefined));
        void lireComptes().then(setUtilisateurs, () => undefined);
      }),
    [controleur],
  );

  return {
    session,
    utilisateurs,
    deverrouiller: controleur.deverrouiller,
    verrouillerManuellement: (compte, theme) => {
      enregistrerThemeCompte(stockageParDefaut(), theme, compte.id);
      controleur.verrouiller(RAISON_MANUELLE);
    },
  };
}
