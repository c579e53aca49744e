import { estAccepte } from '../../../core/appareil/appareil';
import { uneALaFois } from '../../../core/commun/une-a-la-fois';
import type { PermissionsRole } from '../../../core/comptes/roles';
import type { DefinitionModule, ValeursChamps } from '../../../core/modules/types';
import { ecrireBrouillon, lireBrouillon, retirerBrouillon } from '../../../workspace/formulaire/brouillon';
import {
  messageMiseEnCorbeille,
  messageRestauration,
  supprimerEnregistrements,
} from '../../../workspace/formulaire/suppression';
import {
  champsAffiches,
  recalculer,
  validerFormulaire,
  valeursModification,
  valeursNouvelles,
  versionDeBase,
  type ErreursFormulaire,
  type ValeursFormulaire,
} from '../../../workspace/formulaire/valeurs';
import { idDe } from '../../../workspace/liste/cellules';
import type { EntreesEcran, EtatEcran, EtatFormulaire, ServicesEcran } from '../etat-ecran';

// The record form and deletion: opening, editing with live computed fields and a draft, saving
// through the one save path, leaving with the unsaved-changes check, and confirmed deletion.

export const MESSAGE_REFUS_CREATION = "Rôle Lecteur : la création d'enregistrements n'est pas autorisée.";
export const MESSAGE_REFUS_MODIFICATION = "Rôle Lecteur : la modification n'est pas autorisée.";
export const MESSAGE_REFUS_ENREGISTREMENT = 'Rôle Lecteur : enregistrement refusé (lecture seule).';
export const MESSAGE_NON_APPLIQUE = 'Enregistrement non appliqué.';
export const MESSAGE_MODIFIE = 'Modifications enregistrées.';
export const MESSAGE_CREE = 'Enregistrement créé avec succès.';

export interface NoyauEcran {
  readonly etat: () => EtatEcran;
  readonly entrees: () => EntreesEcran;
  readonly droits: () => PermissionsRole;
  readonly services: ServicesEcran;
  readonly modifier: (partiel: Partial<EtatEcran>) => void;
  readonly memoriser: () => void;
  readonly recharger: () => Promise<void>;
  readonly revenirListe: () => void;
  readonly preparerAvertissements: () => void;
}

export interface OperationsFormulaire {
  readonly ouvrirNouveau: () => void;
  readonly ouvrirModification: (enregistrement: ValeursChamps) => void;
  readonly modifierValeur: (cle: string, valeur: unknown) => void;
  readonly enregistrerFormulaire: () => Promise<boolean>;
  readonly quitterFormulaire: (force: boolean) => void;
  readonly continuerSaisie: () => void;
  readonly confirmerSuppression: () => Promise<void>;
  // "Annuler" on the deletion notice, or Ctrl+Z: the records come back from the bin.
  readonly annulerDerniereSuppression: () => Promise<void>;
}

// A field's error goes as soon as its value passes its checks again; a still wrong value keeps the
// message of the last save attempt.
function erreursApresChangement(
  config: DefinitionModule,
  erreurs: ErreursFormulaire,
  cle: string,
  valeurs: ValeursFormulaire,
): ErreursFormulaire {
  if (erreurs[cle] === undefined) return erreurs;
  const champ = config.champs.filter((c) => c.cle === cle);
  if (validerFormulaire(champ, valeurs)[cle] !== undefined) return erreurs;
  return Object.fromEntries(Object.entries(erreurs).filter(([autre]) => autre !== cle));
}

// A form not yet touched follows the newest version of its record: a secondary device's copy may be a
// few seconds old when the form opens, and saving on that version would meet a needless conflict.
// Once the user has typed, the form keeps the version the changes were made on.
export function formulaireSurDerniereVersion(
  entrees: EntreesEcran,
  formulaire: EtatFormulaire | undefined,
  enregistrements: readonly ValeursChamps[],
): EtatFormulaire | undefined {
  if (!formulaire || formulaire.modifie || formulaire.idEdite === undefined) return formulaire;
  const recent = enregistrements.find((e) => idDe(e) === formulaire.idEdite);
  if (!recent || versionDeBase(recent) <= formulaire.versionBase) return formulaire;
  return {
    ...formulaire,
    valeurs: valeursModification(entrees.config, recent),
    versionBase: versionDeBase(recent),
  };
}

export function creerOperationsFormulaire(noyau: NoyauEcran): OperationsFormulaire {
  const { etat, entrees, droits, services, modifier } = noyau;

  const signalerModifie = (modifie: boolean) => {
    if ((etat().formulaire?.modifie ?? false) !== modifie) entrees().onDirtyChange?.(modifie);
  };

  const quitterFormulaire = (force: boolean) => {
    const formulaire = etat().formulaire;
    if (!force && etat().vue === 'formulaire' && formulaire?.modifie === true) {
      modifier({ dialogueQuitter: true });
      return;
    }
    signalerModifie(false);
    noyau.revenirListe();
  };

  const signalerEcriture = (ecritureEnCours: boolean) => {
    modifier({ ecritureEnCours });
  };

  const enregistrerUneFois = async (): Promise<boolean> => {
    const formulaire = etat().formulaire;
    if (!droits().peutEcrire) {
      modifier({ message: MESSAGE_REFUS_ENREGISTREMENT, dialogueQuitter: false });
      return false;
    }
    if (!formulaire) return false;
    const { config, appareil, utilisateur } = entrees();
    const valeurs = recalculer(config, formulaire.valeurs);
    const erreurs = validerFormulaire(champsAffiches(config, valeurs), valeurs);
    if (Object.keys(erreurs).length > 0) {
      modifier({ formulaire: { ...formulaire, valeurs, erreurs }, dialogueQuitter: false });
      return false;
    }
    const nouveau = formulaire.idEdite === undefined;
    const record = { ...valeurs, est_exemple: false, ...(nouveau ? {} : { id: formulaire.idEdite }) };
    const resultat = await appareil.enregistrer(config.table, record, {
      utilisateur,
      versionBase: nouveau ? undefined : formulaire.versionBase,
    });
    if (!estAccepte(resultat)) {
      modifier({ message: resultat.message || MESSAGE_NON_APPLIQUE, dialogueQuitter: false });
      if (resultat.statut === 'conflit') quitterFormulaire(true);
      return false;
    }
    if (nouveau) retirerBrouillon(config.id, appareil.formation, services.stockage);
    modifier({
      message: resultat.message ?? (nouveau ? MESSAGE_CREE : MESSAGE_MODIFIE),
      dernierEnregistre: String(resultat.valeur['id']),
    });
    await noyau.recharger();
    quitterFormulaire(true);
    entrees().onDonneesModifiees?.();
    return true;
  };
  const enregistrement = uneALaFois(enregistrerUneFois, signalerEcriture);
  const enregistrerFormulaire = async () => (await enregistrement.lancer()) ?? false;

  const supprimerUneFois = async (): Promise<void> => {
    const demande = etat().suppression;
    if (!demande || !droits().peutSupprimer) return;
    const { config, appareil, utilisateur } = entrees();
    const resultat = await supprimerEnregistrements(appareil, config.table, demande.ids, utilisateur);
    const partis = new Set(resultat.supprimes);
    const selection = new Set([...etat().selection].filter((id) => !partis.has(id)));
    const ficheSupprimee = etat().fiche !== undefined && partis.has(String(etat().fiche?.['id']));
    const enCorbeille = resultat.ok && appareil.restaurer !== undefined;
    modifier({
      suppression: undefined,
      selection,
      message: enCorbeille ? messageMiseEnCorbeille(partis.size) : resultat.message,
      suppressionAnnulable: enCorbeille ? { table: config.table, ids: resultat.supprimes } : undefined,
    });
    if (ficheSupprimee && etat().vue === 'fiche') noyau.revenirListe();
    if (partis.size === 0) return;
    await noyau.recharger();
    entrees().onDonneesModifiees?.();
  };
  const suppression = uneALaFois(supprimerUneFois, signalerEcriture);

  const annulerUneFois = async (): Promise<void> => {
    const derniere = etat().suppressionAnnulable;
    const { appareil, utilisateur } = entrees();
    if (!derniere || !appareil.restaurer) return;
    const resultat = await appareil.restaurer(derniere.table, derniere.ids, utilisateur);
    modifier({ message: estAccepte(resultat) ? messageRestauration(resultat.valeur.length) : resultat.message });
    await noyau.recharger();
    entrees().onDonneesModifiees?.();
  };
  const annulation = uneALaFois(annulerUneFois, signalerEcriture);

  return {
    ouvrirNouveau: () => {
      if (!droits().peutEcrire) {
        modifier({ message: MESSAGE_REFUS_CREATION });
        return;
      }
      noyau.memoriser();
      const { config, appareil } = entrees();
      const valeurs = valeursNouvelles(config, lireBrouillon(config.id, appareil.formation, services.stockage));
      modifier({
        vue: 'formulaire',
        formulaire: { valeurs, idEdite: undefined, versionBase: 1, erreurs: {}, modifie: false },
        feuilleActions: undefined,
      });
      noyau.preparerAvertissements();
    },
    ouvrirModification: (enregistrement) => {
      if (!droits().peutEcrire) {
        modifier({ message: MESSAGE_REFUS_MODIFICATION, feuilleActions: undefined });
        return;
      }
      noyau.memoriser();
      modifier({
        vue: 'formulaire',
        formulaire: {
          valeurs: valeursModification(entrees().config, enregistrement),
          idEdite: String(enregistrement['id']),
          versionBase: versionDeBase(enregistrement),
          erreurs: {},
          modifie: false,
        },
        feuilleActions: undefined,
      });
      // A secondary device's copy of the record may be a few seconds old: the newest is asked for now.
      entrees().appareil.rafraichir();
      noyau.preparerAvertissements();
    },
    modifierValeur: (cle, valeur) => {
      const formulaire = etat().formulaire;
      if (!formulaire) return;
      const { config, appareil } = entrees();
      const valeurs = recalculer(config, { ...formulaire.valeurs, [cle]: valeur });
      if (formulaire.idEdite === undefined) ecrireBrouillon(config.id, appareil.formation, valeurs, services.stockage);
      signalerModifie(true);
      const erreurs = erreursApresChangement(config, formulaire.erreurs, cle, valeurs);
      modifier({ formulaire: { ...formulaire, valeurs, erreurs, modifie: true } });
    },
    enregistrerFormulaire,
    quitterFormulaire,
    continuerSaisie: () => {
      modifier({ dialogueQuitter: false });
    },
    confirmerSuppression: async () => {
      await suppression.lancer();
    },
    annulerDerniereSuppression: async () => {
      await annulation.lancer();
    },
  };
}
