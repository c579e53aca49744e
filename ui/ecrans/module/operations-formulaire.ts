import { uneALaFois } from '../../core/commun/une-a-la-fois';
import type { PermissionsRole } from '../../core/comptes/roles';
import type { DefinitionModule, ValeursChamps } from '../../core/modules/types';
import { ecrireBrouillon, lireBrouillon, retirerBrouillon } from '../../workspace/formulaire/brouillon';
import { refuserSansLien, type EnvoyerMutation } from '../../workspace/formulaire/echanges';
import { enregistrerEnregistrement, type ContexteEnregistrement } from '../../workspace/formulaire/enregistrement';
import {
  messageMiseEnCorbeille,
  messageRestauration,
  supprimerEnregistrements,
} from '../../workspace/formulaire/suppression';
import { texteErreur } from '../../core/commun/erreurs';
import {
  champsAffiches,
  recalculer,
  validerFormulaire,
  valeursModification,
  valeursNouvelles,
  versionDeBase,
  type ErreursFormulaire,
  type ValeursFormulaire,
} from '../../workspace/formulaire/valeurs';
import { idDe } from '../../workspace/liste/cellules';
import type { EntreesEcran, EtatEcran, EtatFormulaire, ServicesEcran } from './etat-ecran';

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

// Outside training mode a secondary device sends its changes to the main device; without a
// link it must refuse rather than write into this browser's own database.
export function envoiVersMaitre(entrees: EntreesEcran): EnvoyerMutation | undefined {
  const { tablesExternes, onMutationExterne, modeFormation } = entrees;
  if (tablesExternes === undefined || modeFormation) return undefined;
  return onMutationExterne ?? refuserSansLien;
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

/** What the one save path needs from the screen: the form and the CSV import store through it. */
export function contexteEnregistrement(entrees: EntreesEcran, services: ServicesEcran): ContexteEnregistrement {
  const { utilisateur, modeFormation } = entrees;
  return {
    utilisateur,
    modeFormation,
    enregistrer: services.enregistrer,
    enregistrerLot: services.enregistrerLot,
    onMutationExterne: envoiVersMaitre(entrees),
  };
}

export function creerOperationsFormulaire(noyau: NoyauEcran): OperationsFormulaire {
  const { etat, entrees, droits, services, modifier } = noyau;

  const envoi = () => envoiVersMaitre(entrees());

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
    const { config, modeFormation } = entrees();
    const valeurs = recalculer(config, formulaire.valeurs);
    const erreurs = validerFormulaire(champsAffiches(config, valeurs), valeurs);
    if (Object.keys(erreurs).length > 0) {
      modifier({ formulaire: { ...formulaire, valeurs, erreurs }, dialogueQuitter: false });
      return false;
    }
    const nouveau = formulaire.idEdite === undefined;
    const record = { ...valeurs, est_exemple: false, ...(nouveau ? {} : { id: formulaire.idEdite }) };
    const resultat = await enregistrerEnregistrement(
      contexteEnregistrement(entrees(), services),
      config.table,
      record,
      nouveau ? undefined : formulaire.versionBase,
    );
    if (!resultat.ok) {
      modifier({ message: resultat.message ?? MESSAGE_NON_APPLIQUE, dialogueQuitter: false });
      if (resultat.conflit === true) quitterFormulaire(true);
      return false;
    }
    if (nouveau) retirerBrouillon(config.id, modeFormation, services.stockage);
    modifier({
      message: resultat.message ?? (nouveau ? MESSAGE_CREE : MESSAGE_MODIFIE),
      dernierEnregistre: resultat.record === undefined ? undefined : String(resultat.record['id']),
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
    const { config, modeFormation, utilisateur } = entrees();
    const resultat = await supprimerEnregistrements(
      { utilisateur, modeFormation, supprimer: services.supprimer, onMutationExterne: envoi() },
      config.table,
      demande.ids,
    );
    const partis = new Set(resultat.supprimes);
    const selection = new Set([...etat().selection].filter((id) => !partis.has(id)));
    const ficheSupprimee = etat().fiche !== undefined && partis.has(String(etat().fiche?.['id']));
    const enCorbeille = resultat.ok && !modeFormation && !envoi() && services.restaurer !== undefined;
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
    if (!derniere || !services.restaurer) return;
    try {
      const nombre = await services.restaurer(derniere.table, derniere.ids, entrees().utilisateur);
      modifier({ message: messageRestauration(nombre) });
    } catch (erreur) {
      modifier({ message: `Restauration impossible : ${texteErreur(erreur)}` });
    }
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
      const { config, modeFormation } = entrees();
      const valeurs = valeursNouvelles(config, lireBrouillon(config.id, modeFormation, services.stockage));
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
      if (envoi()) entrees().actualiserTablesExternes?.();
      noyau.preparerAvertissements();
    },
    modifierValeur: (cle, valeur) => {
      const formulaire = etat().formulaire;
      if (!formulaire) return;
      const { config, modeFormation } = entrees();
      const valeurs = recalculer(config, { ...formulaire.valeurs, [cle]: valeur });
      if (formulaire.idEdite === undefined) ecrireBrouillon(config.id, modeFormation, valeurs, services.stockage);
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
