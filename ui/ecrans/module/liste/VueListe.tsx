import './liste.css';
import { DialogueImport } from '../outils/DialogueImport';
import { enTexte } from '../../../core/formatage/texte';
import { ligneCompte } from '../../../workspace/liste/resume';
import { BarreAlignement } from './BarreAlignement';
import { BarreRecherche, BarreSelection, Outils } from './BarresListe';
import type { ControleurEcran } from '../controleur-ecran';
import { FeuilleActions } from './FeuilleActions';
import { ProgressionImport } from '../outils/OutilsCsv';
import { CartesIndicateurs, EnTeteListe } from './ResumeListe';
import { TableLarge } from './TableLarge';
import { TableTelephone } from './TableTelephone';

// The list view: header, figures, tools, search, selection, then the table or an empty state.

function ListeVide({ controleur }: { controleur: ControleurEcran }) {
  const { config } = controleur.entrees();
  if (controleur.etat().enregistrements.length === 0) {
    return (
      <div class="korvel-liste-vide">
        <p>Aucun élément enregistré dans {config.nom}.</p>
        {controleur.droits().peutEcrire && (
          <button type="button" class="korvel-bouton korvel-bouton-principal" onClick={controleur.ouvrirNouveau}>
            Créer le premier élément
          </button>
        )}
      </div>
    );
  }
  return (
    <div class="korvel-liste-vide">
      <p>Aucun résultat ne correspond à votre recherche ou à vos filtres.</p>
      <button type="button" class="korvel-bouton" onClick={controleur.effacerFiltres}>
        Effacer les filtres
      </button>
    </div>
  );
}

function ContenuListe({ controleur }: { controleur: ControleurEcran }) {
  const etat = controleur.etat();
  if (etat.chargement) return <p class="korvel-liste-chargement">Chargement des données locales...</p>;
  if (controleur.affiches().length === 0) return <ListeVide controleur={controleur} />;
  // Alignment is chosen on the full table, so the phone keeps it while the mode is on.
  return etat.telephone && !etat.modeAlignement.actif ? (
    <TableTelephone controleur={controleur} />
  ) : (
    <TableLarge controleur={controleur} />
  );
}

export function VueListe({ controleur }: { controleur: ControleurEcran }) {
  const { config, ActionsListe, onDonneesModifiees } = controleur.entrees();
  const etat = controleur.etat();
  const affiches = controleur.affiches();
  const feuille = etat.feuilleActions && etat.enregistrements.find((e) => enTexte(e['id']) === etat.feuilleActions);
  return (
    <div class="korvel-vue-liste">
      <div class="korvel-liste-haut">
        <EnTeteListe nom={config.nom} compte={ligneCompte(affiches, controleur.droits().peutEcrire)} />
        <Outils controleur={controleur} />
      </div>
      {ActionsListe && (
        <div class="korvel-liste-actions-ajoutees">
          <ActionsListe
            config={config}
            peutEcrire={controleur.droits().peutEcrire}
            tamponMinutes={controleur.entrees().tamponMinutes}
            surEnregistre={(message) => {
              controleur.montrerMessage(message);
              controleur.relire();
              onDonneesModifiees?.();
            }}
          />
        </div>
      )}
      <ProgressionImport controleur={controleur} />
      {etat.importAConfirmer && <DialogueImport question={etat.importAConfirmer} />}
      <CartesIndicateurs cartes={controleur.cartes()} />
      <BarreRecherche controleur={controleur} />
      <BarreSelection controleur={controleur} />
      {etat.modeAlignement.actif && <BarreAlignement controleur={controleur} />}
      <ContenuListe controleur={controleur} />
      {feuille && <FeuilleActions controleur={controleur} enregistrement={feuille} />}
    </div>
  );
}
