import { BoutonAction } from '../../kit/BoutonAction';
import { Dialogue } from '../../kit/Dialogue';
import { DialogueConfirmation } from '../../kit/DialogueConfirmation';
import type { ControleurEcran } from './controleur-ecran';
import type { DemandeSuppression } from './etat-ecran';

// The module screen's dialogs: unsaved changes, deletion.

export function DialogueQuitter({ controleur }: { controleur: ControleurEcran }) {
  return (
    <Dialogue
      titre="Modifications non enregistrées"
      onAnnuler={controleur.continuerSaisie}
      actions={
        <>
          <button type="button" class="korvel-bouton" onClick={controleur.continuerSaisie}>
            Continuer la saisie
          </button>
          <button
            type="button"
            class="korvel-bouton korvel-bouton-danger"
            onClick={() => {
              controleur.quitterFormulaire(true);
            }}
          >
            Abandonner
          </button>
          <BoutonAction
            type="button"
            class="korvel-bouton korvel-bouton-principal"
            enCours={controleur.etat().ecritureEnCours}
            onClick={() => {
              void controleur.enregistrerFormulaire();
            }}
          >
            Enregistrer
          </BoutonAction>
        </>
      }
    >
      Vous avez commencé à renseigner ce formulaire. Souhaitez-vous enregistrer avant de quitter ou abandonner vos
      modifications ?
    </Dialogue>
  );
}

export function DialogueSuppression({
  controleur,
  demande,
}: {
  controleur: ControleurEcran;
  demande: DemandeSuppression;
}) {
  return (
    <DialogueConfirmation
      titre="Confirmer la suppression"
      libelleConfirmer="Confirmer la suppression"
      danger
      enCours={controleur.etat().ecritureEnCours}
      annuler={controleur.annulerSuppression}
      confirmer={() => {
        void controleur.confirmerSuppression();
      }}
    >
      {demande.corbeille ? (
        <>
          Voulez-vous supprimer <strong>{demande.libelle}</strong> ? Les fiches supprimées restent 30 jours dans la
          corbeille, d'où elles peuvent être restaurées. Cette opération est enregistrée dans le journal d'audit
          SHA-256.
        </>
      ) : (
        <>
          Voulez-vous supprimer définitivement <strong>{demande.libelle}</strong> ? Cette opération est enregistrée dans
          le journal d'audit SHA-256.
        </>
      )}
    </DialogueConfirmation>
  );
}
