// A member's form: name, WhatsApp number, functions, active flag and periods of unavailability.
// The checks are the core's; the form only shows their messages beside the fields.
import { useState } from 'preact/hooks';
import {
  erreurIndisponibilite,
  erreursMembre,
  FONCTIONS_MEMBRE,
  type Indisponibilite,
  type ValeursMembre,
} from '../../core/troupe/membres';
import { BoutonAction } from '../../kit/BoutonAction';
import { ChampDate } from '../../kit/champs/ChampDate';

export interface ProprietesFormulaireMembre {
  readonly initial: ValeursMembre;
  /** The owner writes reasons; a collaborator's phone never received them. */
  readonly voitRaisons: boolean;
  readonly enCours: boolean;
  readonly enregistrer: (membre: ValeursMembre) => void;
  readonly annuler: () => void;
}

const PERIODE_VIDE: Indisponibilite = { debut: '', fin: '', raison: '' };

export function FormulaireMembre({ initial, voitRaisons, enCours, enregistrer, annuler }: ProprietesFormulaireMembre) {
  const [membre, setMembre] = useState(initial);
  const [essaye, setEssaye] = useState(false);
  const erreurs = essaye ? erreursMembre(membre) : {};
  const changer = (autres: Partial<ValeursMembre>) => {
    setMembre((m) => ({ ...m, ...autres }));
  };
  const changerPeriode = (rang: number, autres: Partial<Indisponibilite>) => {
    changer({ indisponibilites: membre.indisponibilites.map((p, i) => (i === rang ? { ...p, ...autres } : p)) });
  };
  const autresFonctions = membre.fonctions.filter((f) => !FONCTIONS_MEMBRE.includes(f));
  return (
    <form
      class="korvel-troupe-formulaire"
      aria-label="Fiche du membre"
      noValidate
      onSubmit={(evenement) => {
        evenement.preventDefault();
        setEssaye(true);
        if (Object.keys(erreursMembre(membre)).length === 0) enregistrer(membre);
      }}
    >
      <label class="korvel-troupe-champ">
        <span>Nom *</span>
        <input
          id="korvel-membre-nom"
          value={membre.nom}
          autoComplete="off"
          aria-invalid={erreurs['nom'] ? 'true' : undefined}
          onInput={(e) => {
            changer({ nom: e.currentTarget.value });
          }}
        />
        {erreurs['nom'] && <small class="korvel-troupe-erreur">{erreurs['nom']}</small>}
      </label>
      <label class="korvel-troupe-champ">
        <span>Téléphone (WhatsApp)</span>
        <input
          id="korvel-membre-telephone"
          value={membre.telephone}
          inputMode="tel"
          autoComplete="off"
          placeholder="+242 06 123 45 67"
          aria-invalid={erreurs['telephone'] ? 'true' : undefined}
          onInput={(e) => {
            changer({ telephone: e.currentTarget.value });
          }}
        />
        {erreurs['telephone'] && <small class="korvel-troupe-erreur">{erreurs['telephone']}</small>}
      </label>
      <fieldset class="korvel-troupe-fonctions">
        <legend>Fonctions</legend>
        {FONCTIONS_MEMBRE.map((fonction) => (
          <label key={fonction} class="korvel-troupe-case">
            <input
              type="checkbox"
              checked={membre.fonctions.includes(fonction)}
              onChange={(e) => {
                const coche = e.currentTarget.checked;
                changer({
                  fonctions: coche ? [...membre.fonctions, fonction] : membre.fonctions.filter((f) => f !== fonction),
                });
              }}
            />
            {fonction}
          </label>
        ))}
        <label class="korvel-troupe-champ">
          <span>Autres fonctions (séparées par des virgules)</span>
          <input
            value={autresFonctions.join(', ')}
            onChange={(e) => {
              const autres = e.currentTarget.value
                .split(',')
                .map((f) => f.trim())
                .filter(Boolean);
              changer({ fonctions: [...membre.fonctions.filter((f) => FONCTIONS_MEMBRE.includes(f)), ...autres] });
            }}
          />
        </label>
      </fieldset>
      <label class="korvel-troupe-case">
        <input
          type="checkbox"
          checked={membre.actif}
          onChange={(e) => {
            changer({ actif: e.currentTarget.checked });
          }}
        />
        Membre actif
      </label>
      <fieldset class="korvel-troupe-periodes">
        <legend>Indisponibilités</legend>
        {membre.indisponibilites.length === 0 && <p class="korvel-troupe-vide">Aucune indisponibilité déclarée.</p>}
        {membre.indisponibilites.map((periode, rang) => (
          <div key={rang} class="korvel-troupe-periode" role="group" aria-label={`Indisponibilité ${rang + 1}`}>
            <ChampDate
              libelleVisible
              id={`korvel-troupe-debut-${rang}`}
              libelle="Du"
              valeur={periode.debut}
              obligatoire
              onChange={(debut) => {
                changerPeriode(rang, { debut });
              }}
            />
            <ChampDate
              libelleVisible
              id={`korvel-troupe-fin-${rang}`}
              libelle="Au"
              valeur={periode.fin}
              obligatoire
              erreur={essaye ? erreurIndisponibilite(periode) : undefined}
              onChange={(fin) => {
                changerPeriode(rang, { fin });
              }}
            />
            {voitRaisons && (
              <label class="korvel-troupe-champ">
                <span>Raison (visible du propriétaire seulement)</span>
                <input
                  value={periode.raison}
                  onInput={(e) => {
                    changerPeriode(rang, { raison: e.currentTarget.value });
                  }}
                />
              </label>
            )}
            <button
              type="button"
              class="korvel-bouton korvel-bouton-discret"
              onClick={() => {
                changer({ indisponibilites: membre.indisponibilites.filter((_, i) => i !== rang) });
              }}
            >
              Retirer
            </button>
          </div>
        ))}
        {erreurs['indisponibilites'] && <small class="korvel-troupe-erreur">{erreurs['indisponibilites']}</small>}
        <button
          type="button"
          class="korvel-bouton"
          onClick={() => {
            changer({ indisponibilites: [...membre.indisponibilites, PERIODE_VIDE] });
          }}
        >
          Ajouter une indisponibilité
        </button>
      </fieldset>
      <div class="korvel-troupe-actions">
        <button type="button" class="korvel-bouton" onClick={annuler}>
          Annuler
        </button>
        <BoutonAction type="submit" class="korvel-bouton korvel-bouton-principal" enCours={enCours}>
          Enregistrer
        </BoutonAction>
      </div>
    </form>
  );
}
