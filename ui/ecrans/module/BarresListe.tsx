import { champStatut } from '../../core/modules/liste-modules';
import { FILTRE_TOUS } from '../../workspace/liste/affichage';
import { nombreReglages } from '../../workspace/liste/alignement';
import type { ControleurEcran } from './controleur-ecran';
import { Icone } from '../../kit/Icone';

// The tools, the search bar and the selection bar above the table.

export function Outils({ controleur }: { controleur: ControleurEcran }) {
  const etat = controleur.etat();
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
  if (!etat.telephone) return <div class="korvel-outils">{alignement}</div>;
  return (
    <div class="korvel-outils korvel-outils-telephone">
      <button
        type="button"
        class="korvel-bouton"
        aria-expanded={etat.outilsOuverts}
        onClick={controleur.basculerOutils}
      >
        {etat.outilsOuverts ? 'Outils ▴' : 'Outils ▾'}
      </button>
      {etat.outilsOuverts && <div class="korvel-tiroir-outils">{alignement}</div>}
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
    </div>
  );
}
