import { texteErreur } from '../../core/commun/erreurs';
import { permissions, type PermissionsRole } from '../../core/comptes/roles';
import type { ValeursChamps } from '../../core/modules/types';
import { enregistrementsAffiches, FILTRE_TOUS } from '../../workspace/liste/affichage';
import {
  lireAlignementModule,
  reinitialiserAlignement,
  enregistrerAlignementModule,
} from '../../workspace/liste/alignement';
import {
  appliquerChoix,
  basculerModeAlignement,
  cliquerCellule as ciblerCellule,
  cliquerEnTete as ciblerEnTete,
  type ChoixAlignement,
  type PorteeAlignement,
} from '../../workspace/liste/mode-alignement';
import { cartesIndicateurs, type CarteIndicateur } from '../../workspace/liste/resume';
import { basculerTri, type EtatTri } from '../../workspace/liste/tri';
import { idDe } from '../../workspace/liste/cellules';
import { prendreFicheDemandee } from '../../workspace/liste/fiche-demandee';
import { chargerEnregistrements } from '../../workspace/liste/chargement';
import { preparerRecherche } from '../../workspace/liste/recherche';
import { chargerTablesReference } from './chargement';
import { etatOuverture, type EntreesEcran, type EtatEcran, type ServicesEcran } from './etat-ecran';
import { creerOperationsCsv, type OperationsCsv } from './outils/operations-csv';
import {
  creerOperationsFormulaire,
  formulaireSurDerniereVersion,
  type OperationsFormulaire,
} from './formulaire/operations-formulaire';
import { ecrireMemoireListe, lireMemoireListe } from './liste/memoire-liste';

// The module screen's behaviour, apart from its rendering: one controller per mounted screen,
// holding the state, running the operations and telling its listeners when the state changed.

export const MESSAGE_REFUS_SUPPRESSION_ROLE = "Votre rôle ne permet pas la suppression d'enregistrements.";

export interface ControleurEcran extends OperationsFormulaire, OperationsCsv {
  readonly etat: () => EtatEcran;
  readonly entrees: () => EntreesEcran;
  readonly droits: () => PermissionsRole;
  readonly affiches: () => readonly ValeursChamps[];
  readonly cartes: () => readonly CarteIndicateur[];
  readonly abonner: (ecouteur: () => void) => () => void;
  readonly mettreAJourEntrees: (entrees: EntreesEcran) => void;
  // The screen is gone: records changed elsewhere no longer reload it.
  readonly fermer: () => void;
  readonly changerRecherche: (texte: string) => void;
  readonly changerFiltre: (filtre: string) => void;
  readonly effacerFiltres: () => void;
  readonly cliquerEnTete: (cle: string, double: boolean) => void;
  readonly cliquerCellule: (idLigne: string, cle: string, double: boolean) => void;
  readonly basculerSelection: (id: string) => void;
  readonly basculerToutSelectionner: () => void;
  readonly fermerMessage: () => void;
  // The result of an action run outside the controller (printing, sharing), in the message line.
  readonly montrerMessage: (message: string) => void;
  readonly definirTelephone: (telephone: boolean) => void;
  readonly basculerOutils: () => void;
  readonly ouvrirActions: (id: string | undefined) => void;
  readonly basculerAlignement: () => void;
  readonly changerPortee: (portee: PorteeAlignement) => void;
  readonly choisirAlignement: (choix: ChoixAlignement) => void;
  readonly reinitialiserAlignement: () => void;
  readonly ouvrirFiche: (enregistrement: ValeursChamps) => void;
  /** Reads the records again after a write made outside the form; an open record follows. */
  readonly relire: () => void;
  readonly demanderSuppression: (ids: readonly string[], libelle: string) => void;
  readonly annulerSuppression: () => void;
  readonly retour: () => boolean;
}

export function titreVue(entrees: EntreesEcran, etat: EtatEcran): string {
  const { nom, objetCentral } = entrees.config;
  if (etat.vue === 'fiche') return `Fiche — ${objetCentral}`;
  if (etat.vue === 'formulaire')
    return `${etat.formulaire?.idEdite === undefined ? 'Nouveau' : 'Modifier'} — ${objetCentral}`;
  return nom;
}

export function creerControleurEcran(
  entreesInitiales: EntreesEcran,
  services: ServicesEcran,
  telephone: boolean,
): ControleurEcran {
  let entrees = entreesInitiales;
  let etat = etatOuverture(
    entrees.config,
    lireMemoireListe(entrees.config.id),
    lireAlignementModule(entrees.config.id, services.stockage),
    telephone,
  );
  const ecouteurs = new Set<() => void>();
  // Results of a load started for another module or mode are dropped.
  let generation = 0;
  let annulerPreparation: () => void = () => undefined;
  let triAvantClic: EtatTri | undefined;
  let cache: { source: EtatEcran; affiches: readonly ValeursChamps[] } | undefined;
  let cacheCartes:
    { affiches: readonly ValeursChamps[]; devise: string; cartes: readonly CarteIndicateur[] } | undefined;

  const droits = () => permissions(entrees.role);
  const notifier = () => {
    for (const ecouteur of ecouteurs) ecouteur();
  };
  const modifier = (partiel: Partial<EtatEcran>) => {
    const vueAvant = etat.vue;
    const editeAvant = etat.formulaire?.idEdite;
    etat = { ...etat, ...partiel };
    // The undo offer lasts as long as its notice and its view: another message, a closed one or
    // another view (a form, whose own "Annuler" and Ctrl+Z are then the user's) ends it.
    const finOffre = ('message' in partiel || etat.vue !== vueAvant) && !('suppressionAnnulable' in partiel);
    if (finOffre) etat = { ...etat, suppressionAnnulable: undefined };
    if (etat.ficheDemandee && etat.vue !== 'fiche') etat = { ...etat, ficheDemandee: false };
    if (etat.vue !== vueAvant || etat.formulaire?.idEdite !== editeAvant)
      entrees.onVueChange?.(etat.vue, titreVue(entrees, etat));
    notifier();
  };

  // Filtering, searching and sorting run again only when one of their inputs changed.
  const affiches = () => {
    const source = cache?.source;
    if (
      !cache ||
      !source ||
      source.enregistrements !== etat.enregistrements ||
      source.recherche !== etat.recherche ||
      source.filtre !== etat.filtre ||
      source.tri !== etat.tri
    ) {
      cache = { source: etat, affiches: enregistrementsAffiches(entrees.config, etat.enregistrements, etat) };
    }
    return cache.affiches;
  };

  // Only the list's own scroll position is worth remembering.
  const cartes = () => {
    const liste = affiches();
    if (cacheCartes?.affiches !== liste || cacheCartes.devise !== entrees.devise) {
      cacheCartes = {
        affiches: liste,
        devise: entrees.devise,
        cartes: cartesIndicateurs(entrees.config, liste, entrees.devise),
      };
    }
    return cacheCartes.cartes;
  };

  const memoriser = () => {
    if (etat.vue !== 'liste') return;
    ecrireMemoireListe(entrees.config.id, {
      recherche: etat.recherche,
      filtre: etat.filtre,
      tri: etat.tri,
      defilement: services.defilement?.lire() ?? 0,
    });
  };

  const recharger = async (): Promise<void> => {
    const attendue = generation;
    const table = entrees.config.table;
    try {
      const [enregistrements, tablesReference] = await Promise.all([
        chargerEnregistrements(table, entrees.appareil),
        chargerTablesReference(entrees.config, entrees.appareil),
      ]);
      if (attendue !== generation) return;
      // A record open in the record view follows its newest version.
      const fiche = etat.fiche && enregistrements.find((e) => idDe(e) === idDe(etat.fiche ?? {}));
      modifier({
        enregistrements,
        tablesReference,
        chargement: false,
        fiche: fiche ?? etat.fiche,
        formulaire: formulaireSurDerniereVersion(entrees, etat.formulaire, enregistrements),
      });
      annulerPreparation();
      annulerPreparation = preparerRecherche(enregistrements);
    } catch (erreur) {
      if (attendue !== generation) return;
      modifier({ chargement: false, message: `Lecture des données impossible : ${texteErreur(erreur)}` });
    }
  };

  const revenirListe = () => {
    modifier({ vue: 'liste', fiche: undefined, formulaire: undefined, dialogueQuitter: false });
    const position = lireMemoireListe(entrees.config.id)?.defilement;
    if (position !== undefined) services.defilement?.aller(position);
  };

  const ouvrirModule = () => {
    generation += 1;
    const dirty = etat.formulaire?.modifie === true;
    cache = undefined;
    const ouvert = etatOuverture(
      entrees.config,
      lireMemoireListe(entrees.config.id),
      lireAlignementModule(entrees.config.id, services.stockage),
      etat.telephone,
    );
    etat = ouvert;
    if (dirty) entrees.onDirtyChange?.(false);
    entrees.onVueChange?.('liste', titreVue(entrees, etat));
    notifier();
    const idDemande = prendreFicheDemandee(entrees.config.id);
    const attendue = generation;
    void recharger().then(() => {
      const demandee = idDemande === undefined ? undefined : etat.enregistrements.find((e) => idDe(e) === idDemande);
      if (demandee && attendue === generation) {
        modifier({ vue: 'fiche', fiche: demandee, ficheDemandee: true });
        return;
      }
      const position = lireMemoireListe(entrees.config.id)?.defilement;
      if (position !== undefined) services.defilement?.aller(position);
    });
  };

  // Read again at each opened form, from the same source as the list, so that a record saved
  // elsewhere meanwhile is taken into account.
  const preparerAvertissements = () => {
    const preparer = entrees.preparerAvertissements;
    if (!preparer) return;
    const attendue = generation;
    preparer(entrees.config, entrees.appareil, entrees.tamponMinutes).then(
      (avertissements) => {
        if (attendue === generation) modifier({ avertissements });
      },
      () => undefined,
    );
  };

  const noyau = {
    etat: () => etat,
    entrees: () => entrees,
    droits,
    services,
    modifier,
    memoriser,
    recharger,
    revenirListe,
    preparerAvertissements,
  };
  const formulaire = creerOperationsFormulaire(noyau);
  const csv = creerOperationsCsv(noyau, affiches);

  const suivreAppareil = () =>
    entrees.appareil.suivre(() => {
      void recharger();
    });
  let arreterSuivi = suivreAppareil();

  const changerCriteres = (partiel: Partial<Pick<EtatEcran, 'recherche' | 'filtre' | 'tri'>>) => {
    modifier(partiel);
    memoriser();
  };

  const controleur: ControleurEcran = {
    ...formulaire,
    ...csv,
    etat: () => etat,
    entrees: () => entrees,
    droits,
    affiches,
    cartes,
    abonner: (ecouteur) => {
      ecouteurs.add(ecouteur);
      return () => ecouteurs.delete(ecouteur);
    },
    mettreAJourEntrees: (nouvelles) => {
      const precedentes = entrees;
      entrees = nouvelles;
      if (nouvelles.appareil !== precedentes.appareil) {
        arreterSuivi();
        arreterSuivi = suivreAppareil();
      }
      if (nouvelles.config.id !== precedentes.config.id || nouvelles.appareil !== precedentes.appareil) {
        ouvrirModule();
        return;
      }
      // A new travel time (the main device's setting changed) redraws the open form's warnings.
      if (nouvelles.tamponMinutes !== precedentes.tamponMinutes && etat.formulaire) preparerAvertissements();
    },
    fermer: () => {
      arreterSuivi();
    },
    changerRecherche: (recherche) => {
      changerCriteres({ recherche });
    },
    changerFiltre: (filtre) => {
      changerCriteres({ filtre });
    },
    effacerFiltres: () => {
      changerCriteres({ recherche: '', filtre: FILTRE_TOUS });
    },
    cliquerEnTete: (cle, double) => {
      const mode = ciblerEnTete(etat.modeAlignement, cle, double);
      if (mode) {
        // The two clicks of a double click sorted once already: undo that, the user meant to align.
        if (double && triAvantClic) changerCriteres({ tri: triAvantClic });
        modifier({ modeAlignement: mode });
        return;
      }
      triAvantClic = etat.tri;
      changerCriteres({ tri: basculerTri(etat.tri, cle) });
    },
    cliquerCellule: (idLigne, cle, double) => {
      const mode = ciblerCellule(etat.modeAlignement, idLigne, cle, double);
      if (mode) modifier({ modeAlignement: mode });
    },
    basculerSelection: (id) => {
      const selection = new Set(etat.selection);
      if (!selection.delete(id)) selection.add(id);
      modifier({ selection });
    },
    basculerToutSelectionner: () => {
      const liste = affiches();
      const tout = liste.length > 0 && etat.selection.size === liste.length;
      modifier({ selection: tout ? new Set() : new Set(liste.map(idDe)) });
    },
    fermerMessage: () => {
      modifier({ message: '' });
    },
    montrerMessage: (message) => {
      modifier({ message, feuilleActions: undefined, outilsOuverts: false });
    },
    definirTelephone: (telephone) => {
      if (telephone !== etat.telephone) modifier({ telephone, outilsOuverts: false, feuilleActions: undefined });
    },
    basculerOutils: () => {
      modifier({ outilsOuverts: !etat.outilsOuverts });
    },
    ouvrirActions: (feuilleActions) => {
      modifier({ feuilleActions });
    },
    basculerAlignement: () => {
      const premier = affiches()[0];
      const premiereCle = entrees.config.colonnes[0];
      const premiereCellule = premier && premiereCle ? { idLigne: idDe(premier), cle: premiereCle } : undefined;
      modifier({ modeAlignement: basculerModeAlignement(etat.modeAlignement, premiereCellule), outilsOuverts: false });
    },
    changerPortee: (portee) => {
      modifier({ modeAlignement: { ...etat.modeAlignement, portee } });
    },
    choisirAlignement: (choix) => {
      const preferences = appliquerChoix(etat.preferencesAlignement, etat.modeAlignement, choix);
      if (preferences) {
        modifier({
          preferencesAlignement: enregistrerAlignementModule(entrees.config.id, preferences, services.stockage),
        });
      }
    },
    reinitialiserAlignement: () => {
      modifier({ preferencesAlignement: reinitialiserAlignement(entrees.config.id, services.stockage) });
    },
    ouvrirFiche: (fiche) => {
      memoriser();
      modifier({ vue: 'fiche', fiche, feuilleActions: undefined });
    },
    relire: () => {
      void recharger();
    },
    demanderSuppression: (ids, libelle) => {
      if (!droits().peutSupprimer) {
        modifier({ message: MESSAGE_REFUS_SUPPRESSION_ROLE, feuilleActions: undefined });
        return;
      }
      const corbeille = entrees.appareil.restaurer !== undefined;
      modifier({ suppression: { ids, libelle, corbeille }, feuilleActions: undefined });
    },
    annulerSuppression: () => {
      modifier({ suppression: undefined });
    },
    // The application's back action: closes one thing at a time, and says whether it did.
    retour: () => {
      if (etat.feuilleActions !== undefined) modifier({ feuilleActions: undefined });
      else if (etat.dialogueQuitter) modifier({ dialogueQuitter: false });
      else if (etat.outilsOuverts) modifier({ outilsOuverts: false });
      else if (etat.suppression) modifier({ suppression: undefined });
      else if (etat.ficheDemandee) return false;
      else if (etat.vue !== 'liste') formulaire.quitterFormulaire(false);
      else return false;
      return true;
    },
  };
  ouvrirModule();
  return controleur;
}
