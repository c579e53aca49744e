import type { ValeursChamps } from '../../../core/modules/types';
import { nomAffichage } from '../../../core/formatage/nom-affichage';
import type { ControleurEcran } from '../controleur-ecran';
import { titreFiche } from '../../../workspace/formulaire/fiche';
import { actionsDocuments } from '../outils/documents-module';
import { BoutonAction } from '../../../kit/BoutonAction';

// The phone's row action sheet; a tap outside it closes it.

export function FeuilleActions({
  controleur,
  enregistrement,
}: {
  controleur: ControleurEcran;
  enregistrement: ValeursChamps;
}) {
  const { peutEcrire, peutSupprimer } = controleur.droits();
  const nom = nomAffichage(enregistrement);
  const documents = actionsDocuments(controleur);
  const titre = titreFiche(controleur.entrees().config, enregistrement);
  const fermer = () => {
    controleur.ouvrirActions(undefined);
  };
  return (
    <div class="korvel-voile" onClick={fermer}>
      <div
        class="korvel-feuille-actions"
        role="dialog"
        aria-modal="true"
        aria-label={nom}
        onClick={(evenement) => {
          evenement.stopPropagation();
        }}
      >
        <div class="korvel-feuille-entete">
          <button type="button" class="korvel-bouton korvel-bouton-discret" onClick={fermer}>
            Retour
          </button>
          <strong class="korvel-feuille-titre">{nom}</strong>
          <button type="button" class="korvel-bouton korvel-bouton-discret" onClick={fermer}>
            Fermer
          </button>
        </div>
        <button
          type="button"
          class="korvel-feuille-item"
          onClick={() => {
            controleur.ouvrirFiche(enregistrement);
          }}
        >
          Ouvrir la fiche détaillée
        </button>
        {peutEcrire && (
          <button
            type="button"
            class="korvel-feuille-item"
            onClick={() => {
              controleur.ouvrirModification(enregistrement);
            }}
          >
            Modifier l'enregistrement
          </button>
        )}
        {documents.apercu && (
          <button
            type="button"
            class="korvel-feuille-item"
            onClick={() => {
              documents.apercu?.([enregistrement], titre, 'fiche');
            }}
          >
            Aperçu &amp; PDF A4
          </button>
        )}
        <BoutonAction
          type="button"
          class="korvel-feuille-item"
          action={() => documents.imprimer([enregistrement], titre, 'fiche')}
        >
          Imprimer A4
        </BoutonAction>
        {peutSupprimer && (
          <button
            type="button"
            class="korvel-feuille-item korvel-feuille-item-danger"
            onClick={() => {
              controleur.demanderSuppression([String(enregistrement['id'])], nom);
            }}
          >
            Supprimer
          </button>
        )}
      </div>
    </div>
  );
}
