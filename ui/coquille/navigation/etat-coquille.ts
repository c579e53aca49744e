// The shell's state and its transitions: forward navigation through the unsaved-form guard, and
// the back action's steps. Side effects (events, scrolling, recounting) are named in the result
// for the caller to run, so the whole behaviour is checked without a page.
import type { DroitsAppareil } from '../../core/appareil/appareil';
import type { PermissionsRole } from '../../core/comptes/roles';
import type { IdModule } from '../../core/modules/types';
import { EVENEMENT_RETOUR_MODULE, EVENEMENT_RETOUR_VISIONNEUSE } from '../../core/commun/evenements-retour';
import { EVENEMENT_RETOUR_CALENDRIER } from '../../kit/champs/calendrier-ouvert';
import {
  avancer,
  ecranPermis,
  NAVIGATION_INITIALE,
  reculer,
  type DemandeNavigation,
  type EtatNavigation,
} from './navigation';

export const VUE_LISTE = 'liste';

export interface EtatCoquille {
  readonly navigation: EtatNavigation;
  readonly moduleCourant: IdModule;
  // As the module screen reports them: "liste" or one of its sub-views, and unsaved form changes.
  readonly vueModule: string;
  readonly saisieModifiee: boolean;
  // A navigation held back by the unsaved-form dialog, which is open while this is set.
  readonly navigationEnAttente: DemandeNavigation | undefined;
  readonly tiroirModules: boolean;
  readonly tiroirPlus: boolean;
  // Windows other parts open over any screen: the shell's document viewer, the backup dialog and
  // the queue of sync conflicts. The shell only needs to know whether each is showing.
  readonly documentOuvert: boolean;
  readonly dialogueSauvegarde: boolean;
  readonly conflits: number;
}

export const ETAT_COQUILLE_INITIAL: EtatCoquille = {
  navigation: NAVIGATION_INITIALE,
  moduleCourant: 'module1',
  vueModule: VUE_LISTE,
  saisieModifiee: false,
  navigationEnAttente: undefined,
  tiroirModules: false,
  tiroirPlus: false,
  documentOuvert: false,
  dialogueSauvegarde: false,
  conflits: 0,
};

export type Effet = 'haut-de-page' | 'recompter';

export interface Transition {
  readonly etat: EtatCoquille;
  readonly effets: readonly Effet[];
}

export interface ContexteDroits {
  readonly droits: PermissionsRole;
  readonly appareil: DroitsAppareil;
}

const sansEffet = (etat: EtatCoquille): Transition => ({ etat, effets: [] });

const fermerTiroirs = (etat: EtatCoquille): EtatCoquille => ({ ...etat, tiroirModules: false, tiroirPlus: false });

function arriver(etat: EtatCoquille, navigation: EtatNavigation): Transition {
  const { position } = navigation;
  return {
    etat: {
      ...fermerTiroirs(etat),
      navigation,
      moduleCourant: position.ecran === 'module' ? position.moduleId : etat.moduleCourant,
      vueModule: VUE_LISTE,
      saisieModifiee: false,
      navigationEnAttente: undefined,
    },
    effets: position.ecran === 'accueil' ? ['haut-de-page', 'recompter'] : ['haut-de-page'],
  };
}

// `ouvrirEcran` and `ouvrirModule`. A screen the session may not open is simply not opened.
export function demanderNavigation(
  etat: EtatCoquille,
  demande: DemandeNavigation,
  contexte: ContexteDroits,
): Transition {
  if (demande.type === 'ecran' && !ecranPermis(demande.ecran, contexte.droits, contexte.appareil)) {
    return sansEffet(etat);
  }
  if (etat.navigation.position.ecran === 'module' && etat.saisieModifiee) {
    return sansEffet({ ...fermerTiroirs(etat), navigationEnAttente: demande });
  }
  return arriver(etat, avancer(etat.navigation, demande));
}

// "Continuer la saisie": the form stays, the navigation is dropped.
export function continuerSaisie(etat: EtatCoquille): EtatCoquille {
  return { ...etat, navigationEnAttente: undefined };
}

// "Quitter sans enregistrer": the changes are given up and the held navigation runs.
export function quitterSansEnregistrer(etat: EtatCoquille): Transition {
  const demande = etat.navigationEnAttente;
  if (!demande) return sansEffet(etat);
  return arriver({ ...etat, saisieModifiee: false }, avancer(etat.navigation, demande));
}

export interface SondesRetour {
  readonly visionneuseModuleAffichee: () => boolean;
  readonly calendrierOuvert: () => boolean;
  // Dispatches the event on the window; false when a listener cancelled it.
  readonly envoyer: (evenement: string) => boolean;
}

// The back action: the first step that applies, and only that one.
export function retour(etat: EtatCoquille, sondes: SondesRetour): Transition {
  if (etat.documentOuvert) return sansEffet({ ...etat, documentOuvert: false });
  if (sondes.visionneuseModuleAffichee() && !sondes.envoyer(EVENEMENT_RETOUR_VISIONNEUSE)) return sansEffet(etat);
  if (sondes.calendrierOuvert()) {
    sondes.envoyer(EVENEMENT_RETOUR_CALENDRIER);
    return sansEffet(etat);
  }
  if (etat.navigationEnAttente) return sansEffet(continuerSaisie(etat));
  if (etat.dialogueSauvegarde) return sansEffet({ ...etat, dialogueSauvegarde: false });
  if (etat.conflits > 0) return sansEffet({ ...etat, conflits: 0 });
  if (etat.tiroirModules || etat.tiroirPlus) return sansEffet(fermerTiroirs(etat));
  if (!sondes.envoyer(EVENEMENT_RETOUR_MODULE)) return sansEffet(etat);
  const precedente = reculer(etat.navigation);
  return precedente ? arriver(etat, precedente) : sansEffet(etat);
}

export function basculerTiroir(etat: EtatCoquille, tiroir: 'modules' | 'plus'): EtatCoquille {
  return tiroir === 'modules'
    ? { ...etat, tiroirModules: !etat.tiroirModules, tiroirPlus: false }
    : { ...etat, tiroirPlus: !etat.tiroirPlus, tiroirModules: false };
}

export { fermerTiroirs };
