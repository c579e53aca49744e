import { champStatut } from '../../../core/modules/liste-modules';
import { FILTRE_TOUS } from '../../../workspace/liste/affichage';
import { nombreReglages } from '../../../workspace/liste/alignement';
import type { ControleurEcran } from '../controleur-ecran';
import { Icone } from '../../../kit/Icone';
import { ChoixOrientation } from '../outils/ChoixOrientation';
import { actionsDocuments, titreEtat, titreSelection } from '../outils/documents-module';
import { useOutilsCsv } from '../outils/OutilsCsv';
import { BoutonAction } from '../../../kit/BoutonAction';

// The tools, the search bar and the selection bar above the table.

export function Outils({ controleur }: { controleur: ControleurEcran }) {
  const etat = controleur.etat();
  const csv = useOutilsCsv(controleur);
  const reglages = nombreReglages(etat.preferencesAlignement);
  const alignement = (
    <button
      type="button"
      class="korvel-bouton"
      aria-pressed={etat.modeAlignement.actif}
      onClick={controleur.basculerAlignement}
    >
      {reglages > 0 ? `Alignement (${String(reglages)})` : 'Alignement'}
    </button>
  );
  const { config } = controleur.entrees();
  const { apercu } = actionsDocuments(controleur);
  const affiches = controleur.affiches();
  const ouvrirEtat = apercu
    ? () => {
        apercu(affiches, titreEtat(config.nom), 'liste');
      }
    : undefined;
  const outils = (
    <>
      {csv.boutons}
      <ChoixOrientation type="liste" compact />
      {alignement}
      {ouvrirEtat && (
        <button type="button" class="korvel-bouton" disabled={affiches.length === 0} onClick={ouvrirEtat}>
          PDF / Imprimer la liste
        </button>
      )}
      {apercu && (
        <button
          type="button"
          class="korvel-bouton"
          onClick={() => {
            apercu([], '', 'vierge');
          }}
        >
          Fiche vierge papier
        </button>
      )}
    </>
  );
  if (!etat.telephone) {
    return (
      <div class="korvel-outils">
        {csv.choixFichier}
        {outils}
      </div>
    );
  }
  return (
    <div class="korvel-outils korvel-outils-telephone">
      {csv.choixFichier}
      {ouvrirEtat && (
        <button type="button" class="korvel-bouton" disabled={affiches.length === 0} onClick={ouvrirEtat}>
          PDF
        </button>
      )}
      <button
        type="button"
        class="korvel-bouton"
        aria-expanded={etat.outilsOuverts}
        onClick={controleur.basculerOutils}
      >
        {etat.outilsOuverts ? 'Outils ▴' : 'Outils ▾'}
      </button>
      {etat.outilsOuverts && <div class="korvel-tiroir-outils">{outils}</div>}
    </div>
  );
}

export function BarreRecherche({ controleur }: { controleur: ControleurEcran }) {
  const { config } = controleur.entrees();
  const etat = controleur.etat();
  const statut = champStatut(config);
  const options = statut?.options ?? [];
  return (
    <div class="korvel-barre-recherche">
      <label class="korvel-recherche">
        <Icone nom="recherche" />
        <input
          type="search"
          placeholder="Rechercher…"
          aria-label={`Rechercher dans ${config.nom}`}
          value={etat.recherche}
          onInput={(evenement) => {
            controleur.changerRecherche(evenement.currentTarget.value);
          }}
        />
      </label>
      {options.length > 0 && (
        <select
          class="korvel-filtre-statut"
          aria-label={`Filtrer par ${statut?.libelle.toLowerCase() ?? 'statut'}`}
          value={etat.filtre}
          onChange={(evenement) => {
            controleur.changerFiltre(evenement.currentTarget.value);
          }}
        >
          <option value={FILTRE_TOUS}>Tous</option>
          {options.map((option) => (
            <option key={option} value={option}>
              {option}
            </option>
          ))}
        </select>
      )}
      {controleur.droits().peutEcrire && (
        <button
          type="button"
          class="korvel-bouton-ajouter"
          aria-label={`Ajouter ${config.objetCentral}`}
          title={`Ajouter ${config.objetCentral}`}
          onClick={controleur.ouvrirNouveau}
        >
          +
        </button>
      )}
    </div>
  );
}

export function BarreSelection({ controleur }: { controleur: ControleurEcran }) {
  const { selection } = controleur.etat();
  if (selection.size === 0) return null;
  const nombre = String(selection.size);
  const { config } = controleur.entrees();
  const documents = actionsDocuments(controleur);
  // The selected records that are displayed, in display order.
  const cibles = () => controleur.affiches().filter((e) => selection.has(String(e['id'])));
  const titre = titreSelection(config.nom, selection.size);
  return (
    <div class="korvel-barre-selection" role="region" aria-label="Sélection">
      <span>{nombre} élément(s) sélectionné(s)</span>
      {controleur.droits().peutSupprimer && (
        <button
          type="button"
          class="korvel-bouton korvel-bouton-danger"
          onClick={() => {
            controleur.demanderSuppression([...selection], `${nombre} élément(s) sélectionné(s)`);
          }}
        >
          Supprimer ({nombre})
        </button>
      )}
      {documents.apercu && (
        <button
          type="button"
          class="korvel-bouton"
          onClick={() => {
            documents.apercu?.(cibles(), titre, 'liste');
          }}
        >
          PDF / Imprimer la sélection ({nombre})
        </button>
      )}
      <BoutonAction type="button" class="korvel-bouton" action={() => documents.imprimer(cibles(), titre, 'liste')}>
        Imprimer
      </BoutonAction>
    </div>
  );
}
