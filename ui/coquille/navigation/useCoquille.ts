// The shell's live state in a component tree: the pure transitions of etat-coquille, with their
// effects run against the page (events, scrolling, recounting) and the browser-history guard.
import { useCallback, useEffect, useMemo, useRef, useState } from 'preact/hooks';
import type { DroitsAppareil } from '../../core/appareil/appareil';
import { signalerChangement } from '../../core/commun/changements';
import { EVENEMENT_RETOUR } from '../../core/commun/evenements-retour';
import { fileConflits } from '../../core/synchro/file-conflits';
import { permissions, type PermissionsRole } from '../../core/comptes/roles';
import { stockageParDefaut } from '../../core/donnees/stockage-local';
import type { IdModule } from '../../core/modules/types';
import { calendrierDateOuvert } from '../../kit/champs/calendrier-ouvert';
import type { ComptesModules } from '../demarrage/comptes-enregistrements';
import {
  basculerTiroir,
  continuerSaisie,
  demanderNavigation,
  ETAT_COQUILLE_INITIAL,
  fermerTiroirs,
  quitterSansEnregistrer,
  retour,
  type EtatCoquille,
  type Transition,
} from './etat-coquille';
import type { DemandeNavigation } from './navigation';
import type { CompteSession } from '../demarrage/session';
import type { Ecran } from './table-ecrans';
import { autreTheme, enregistrerTheme, themeStocke, type Theme } from '../cadre/theme';
import { installerGardeHistorique } from './garde-historique';

export interface Coquille {
  readonly etat: EtatCoquille;
  readonly droits: PermissionsRole;
  readonly theme: Theme;
  readonly comptes: ComptesModules;
  readonly ouvrirEcran: (ecran: Exclude<Ecran, 'module'>, remiseAZero?: boolean) => void;
  readonly ouvrirModule: (moduleId: IdModule) => void;
  readonly retour: () => void;
  readonly rafraichirComptes: () => void;
  // The notice that records changed: the counts are refreshed and the server's copy follows.
  readonly signalerDonneesModifiees: () => void;
  readonly basculerTheme: () => void;
  readonly basculerTiroir: (tiroir: 'modules' | 'plus') => void;
  readonly fermerTiroirs: () => void;
  readonly continuerSaisie: () => void;
  readonly quitterSansEnregistrer: () => void;
  readonly signalerVueModule: (vue: string) => void;
  readonly signalerSaisie: (modifiee: boolean) => void;
}

export interface EntreesCoquille {
  readonly compte: CompteSession;
  // What this device offers, whatever the role allows.
  readonly peut: DroitsAppareil;
  readonly comptesInitiaux: ComptesModules;
  readonly recompter: () => Promise<ComptesModules>;
  // A module's document viewer is on screen (the documents work reports it).
  readonly visionneuseModuleAffichee?: () => boolean;
}

export function appliquerTheme(theme: Theme): void {
  document.documentElement.dataset['theme'] = theme;
}

export function useCoquille(entrees: EntreesCoquille): Coquille {
  const { compte, peut, recompter } = entrees;
  const [etat, setEtat] = useState<EtatCoquille>(ETAT_COQUILLE_INITIAL);
  const [comptes, setComptes] = useState(entrees.comptesInitiaux);
  const [theme, setTheme] = useState<Theme>(() => themeStocke(stockageParDefaut(), compte.id));
  // Event handlers read the latest state, never the one of the render that installed them.
  const courant = useRef(etat);
  courant.current = etat;
  const droits = useMemo(() => permissions(compte.role), [compte.role]);

  useEffect(() => {
    appliquerTheme(theme);
  }, [theme, compte.id]);

  const rafraichirComptes = useCallback(() => {
    void recompter().then(setComptes, () => undefined);
  }, [recompter]);

  const appliquer = useCallback(
    (transition: Transition) => {
      courant.current = transition.etat;
      setEtat(transition.etat);
      for (const effet of transition.effets) {
        if (effet === 'haut-de-page') window.scrollTo(0, 0);
        else rafraichirComptes();
      }
    },
    [rafraichirComptes],
  );

  const naviguer = useCallback(
    (demande: DemandeNavigation) => {
      appliquer(demanderNavigation(courant.current, demande, { droits, appareil: peut }));
    },
    [appliquer, droits, peut],
  );

  const reculer = useCallback(() => {
    // Over a conflict window, going back puts all waiting conflicts off, like "Reporter".
    if (fileConflits.liste().length > 0) {
      fileConflits.vider();
      return;
    }
    appliquer(
      retour(courant.current, {
        visionneuseModuleAffichee: entrees.visionneuseModuleAffichee ?? (() => false),
        calendrierOuvert: calendrierDateOuvert,
        envoyer: (nom) => window.dispatchEvent(new Event(nom, { cancelable: true })),
      }),
    );
  }, [appliquer, entrees.visionneuseModuleAffichee]);

  // Installed once for the page: a second install would push more guard entries.
  const reculerCourant = useRef(reculer);
  reculerCourant.current = reculer;
  useEffect(() => {
    const surRetour = () => {
      reculerCourant.current();
    };
    window.addEventListener(EVENEMENT_RETOUR, surRetour);
    const desinstaller = installerGardeHistorique(surRetour);
    return () => {
      window.removeEventListener(EVENEMENT_RETOUR, surRetour);
      desinstaller();
    };
  }, []);

  const modifier = (f: (e: EtatCoquille) => EtatCoquille) => {
    appliquer({ etat: f(courant.current), effets: [] });
  };

  return {
    etat,
    droits,
    theme,
    comptes,
    ouvrirEcran: (ecran, remiseAZero = false) => {
      naviguer({ type: 'ecran', ecran, remiseAZero });
    },
    ouvrirModule: (moduleId) => {
      naviguer({ type: 'module', moduleId });
    },
    retour: reculer,
    rafraichirComptes,
    signalerDonneesModifiees: () => {
      rafraichirComptes();
      signalerChangement('enregistrements');
    },
    basculerTheme: () => {
      const suivant = autreTheme(theme);
      enregistrerTheme(stockageParDefaut(), suivant, compte.id);
      setTheme(suivant);
      modifier(fermerTiroirs);
    },
    basculerTiroir: (tiroir) => {
      modifier((e) => basculerTiroir(e, tiroir));
    },
    fermerTiroirs: () => {
      modifier(fermerTiroirs);
    },
    continuerSaisie: () => {
      modifier(continuerSaisie);
    },
    quitterSansEnregistrer: () => {
      appliquer(quitterSansEnregistrer(courant.current));
    },
    signalerVueModule: (vueModule) => {
      modifier((e) => (e.vueModule === vueModule ? e : { ...e, vueModule }));
    },
    signalerSaisie: (saisieModifiee) => {
      modifier((e) => (e.saisieModifiee === saisieModifiee ? e : { ...e, saisieModifiee }));
    },
  };
}
