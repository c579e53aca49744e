import { demanderRetour } from '../../../core/commun/evenements-retour';
import { BoutonAction } from '../../../kit/BoutonAction';
import './fiche.css';
import { valeurInsecable } from '../../../core/formatage/classement';
import { REFERENCE_ENTIERE_CARACTERES } from '../../../workspace/liste/mots-longs';
import { champParCle, champStatut } from '../../../core/modules/liste-modules';
import type { ValeursChamps } from '../../../core/modules/types';
import { presentationsChamps } from '../../../workspace/formulaire/presentation';
import { enTexte } from '../../../core/formatage/texte';
import { itemsFiche, titreFiche } from '../../../workspace/formulaire/fiche';
import { BadgeStatut } from '../../../kit/BadgeStatut';
import { BarreContexte } from '../../../kit/BarreContexte';
import type { ControleurEcran } from '../controleur-ecran';
import { ChoixOrientation } from '../outils/ChoixOrientation';
import { actionsDocuments } from '../outils/documents-module';

// The record view: every field of one record, and what may be done with it.

export function VueFiche({
  controleur,
  enregistrement,
}: {
  controleur: ControleurEcran;
  enregistrement: ValeursChamps;
}) {
  const { config, devise, ComplementFiche, onDonneesModifiees } = controleur.entrees();
  const { telephone, ficheDemandee } = controleur.etat();
  const { peutEcrire, peutSupprimer } = controleur.droits();
  const presentations = presentationsChamps(config.champs, devise);
  const statut = champStatut(config);
  const documents = actionsDocuments(controleur);
  const titre = titreFiche(config, enregistrement);
  // A figure, a date or a reference stays on one line; pasted text longer than any reference
  // wraps inside its item, so that the record shows it whole.
  const insecable = (cle: string, texte: string) =>
    texte.length <= REFERENCE_ENTIERE_CARACTERES && valeurInsecable(cle, champParCle(config, cle)?.type);
  // Opened from another screen (the agenda), the record view goes back there rather than to the list.
  const quitter = ficheDemandee
    ? demanderRetour
    : () => {
        controleur.quitterFormulaire(false);
      };
  return (
    <article class="korvel-fiche">
      {telephone ? (
        <BarreContexte titre={`Fiche · ${config.objetCentral}`} fermeture="Fermer" onQuitter={quitter} />
      ) : (
        <button type="button" class="korvel-bouton korvel-bouton-discret korvel-retour-liste" onClick={demanderRetour}>
          {ficheDemandee ? '← Retour' : '← Retour à la liste'}
        </button>
      )}
      <header class="korvel-fiche-entete">
        <div>
          <h2 class="korvel-fiche-titre">{titre}</h2>
          <p class="korvel-fiche-version">Version {enTexte(enregistrement['version_enregistrement'])}</p>
        </div>
        {statut && <BadgeStatut statut={enregistrement[statut.cle]} />}
      </header>
      <dl class="korvel-fiche-grille">
        {itemsFiche(config, enregistrement, devise).map((item) => (
          <div
            key={item.cle}
            class={item.pleineLargeur ? 'korvel-fiche-item korvel-fiche-item-large' : 'korvel-fiche-item'}
          >
            <dt>{presentations[item.cle]?.label ?? item.cle}</dt>
            <dd class={insecable(item.cle, item.texte) ? 'korvel-cellule-insecable' : undefined}>
              {item.cle === statut?.cle ? <BadgeStatut statut={enregistrement[item.cle]} /> : item.texte}
            </dd>
          </div>
        ))}
      </dl>
      {ComplementFiche && (
        <ComplementFiche
          config={config}
          enregistrement={enregistrement}
          peutEcrire={peutEcrire}
          tamponMinutes={controleur.entrees().tamponMinutes}
          surEnregistre={(enregistre) => {
            controleur.ouvrirFiche(enregistre);
            // A secondary device's tables hold the older version until the next exchange.
            if (!controleur.entrees().appareil.peut.viaMaitre) controleur.relire();
            onDonneesModifiees?.();
          }}
        />
      )}
      <div class="korvel-fiche-actions">
        {peutSupprimer && (
          <button
            type="button"
            class="korvel-bouton korvel-bouton-danger"
            onClick={() => {
              controleur.demanderSuppression([enTexte(enregistrement['id'])], `cette fiche (${config.objetCentral})`);
            }}
          >
            Supprimer
          </button>
        )}
        {peutEcrire && (
          <button
            type="button"
            class="korvel-bouton korvel-bouton-principal"
            onClick={() => {
              controleur.ouvrirModification(enregistrement);
            }}
          >
            Modifier
          </button>
        )}
        <ChoixOrientation type="fiche" compact />
        <BoutonAction type="button" class="korvel-bouton" action={() => documents.whatsapp(enregistrement)}>
          WhatsApp
        </BoutonAction>
        <BoutonAction
          type="button"
          class="korvel-bouton"
          action={() => documents.imprimer([enregistrement], titre, 'fiche')}
        >
          Imprimer
        </BoutonAction>
        {documents.apercu && (
          <button
            type="button"
            class="korvel-bouton"
            onClick={() => {
              documents.apercu?.([enregistrement], titre, 'fiche');
            }}
          >
            Aperçu &amp; PDF A4
          </button>
        )}
      </div>
    </article>
  );
}
