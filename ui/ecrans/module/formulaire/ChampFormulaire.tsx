import type { DefinitionChamp, ValeursChamps } from '../../../core/modules/types';
import { ChampDate } from '../../../kit/champs/ChampDate';
import { ChampNombre } from '../../../kit/champs/ChampNombre';
import { nomAffichage } from '../../../core/formatage/nom-affichage';
import type { PresentationChamp } from '../../../workspace/formulaire/presentation';
import { enTexte } from '../../../core/formatage/texte';
import { formaterValeur } from '../../../core/formatage/valeurs';

// One field of the record form: label with its help mark, the editor of its type, help line, error.

export interface ProprietesChampFormulaire {
  readonly champ: DefinitionChamp;
  readonly presentation: PresentationChamp;
  readonly valeur: unknown;
  readonly erreur: string | undefined;
  // Said under the field, never blocking the save.
  readonly avertissements?: readonly string[] | undefined;
  readonly devise: string;
  readonly telephone: boolean;
  readonly choixReference: readonly ValeursChamps[];
  readonly onChange: (valeur: unknown) => void;
}

const idChamp = (cle: string) => `korvel-champ-${cle}`;

function Editeur(proprietes: ProprietesChampFormulaire) {
  const { champ, presentation, valeur, erreur, devise, telephone, choixReference, onChange } = proprietes;
  const id = idChamp(champ.cle);
  const obligatoire = champ.obligatoire === true;
  const invalide = erreur !== undefined;
  const texte = enTexte(valeur);
  const changerTexte = (
    evenement: Event & { currentTarget: HTMLInputElement | HTMLTextAreaElement | HTMLSelectElement },
  ) => {
    onChange(evenement.currentTarget.value);
  };
  switch (champ.type) {
    case 'select':
    case 'statut':
      return (
        <select
          id={id}
          class="korvel-saisie"
          value={texte}
          aria-required={obligatoire}
          aria-invalid={invalide}
          onChange={changerTexte}
        >
          <option value="">Sélectionner...</option>
          {(champ.options ?? []).map((option) => (
            <option key={option} value={option}>
              {option}
            </option>
          ))}
        </select>
      );
    case 'textarea':
      return (
        <textarea
          id={id}
          class="korvel-saisie korvel-saisie-zone"
          placeholder={presentation.placeholder}
          value={texte}
          aria-required={obligatoire}
          aria-invalid={invalide}
          onInput={changerTexte}
        />
      );
    case 'calcule':
      return (
        <input
          id={id}
          class="korvel-saisie korvel-saisie-calculee"
          readOnly
          value={formaterValeur(champ, valeur, devise)}
        />
      );
    case 'date':
      return (
        <ChampDate
          id={id}
          libelle={presentation.label}
          valeur={texte}
          obligatoire={obligatoire}
          erreur={erreur}
          indication={telephone ? undefined : presentation.hint}
          onChange={onChange}
        />
      );
    case 'entier':
    case 'decimal':
    case 'montant':
      return (
        <ChampNombre
          id={id}
          type={champ.type}
          valeur={valeur}
          placeholder={presentation.placeholder}
          obligatoire={obligatoire}
          invalide={invalide}
          classe={champ.auto ? 'korvel-saisie-proposee' : undefined}
          onChange={onChange}
        />
      );
    default:
      return (
        <>
          <input
            id={id}
            type="text"
            class={champ.auto ? 'korvel-saisie korvel-saisie-proposee' : 'korvel-saisie'}
            placeholder={presentation.placeholder}
            value={texte}
            list={champ.reference ? `${id}-choix` : undefined}
            aria-required={obligatoire}
            aria-invalid={invalide}
            onInput={changerTexte}
          />
          {champ.reference && (
            <datalist id={`${id}-choix`}>
              {choixReference.map((enregistrement) => (
                <option key={enTexte(enregistrement['id'])} value={nomAffichage(enregistrement)} />
              ))}
            </datalist>
          )}
        </>
      );
  }
}

export function ChampFormulaire(proprietes: ProprietesChampFormulaire) {
  const { champ, presentation, erreur, telephone, avertissements = [] } = proprietes;
  return (
    <>
      <label class="korvel-champ-libelle" for={idChamp(champ.cle)} title={presentation.tooltip}>
        {/* The star stays with the label's last word, never alone on a line. */}
        <span class="korvel-champ-libelle-texte">
          {presentation.label}
          {champ.obligatoire === true && '\u00a0*'}
        </span>
        <span class="korvel-aide" title={presentation.hint} aria-hidden="true">
          ?
        </span>
      </label>
      <Editeur {...proprietes} />
      {/* The date input shows its help line and its error itself, in the same order. */}
      {champ.type !== 'date' && (
        <div class="korvel-champ-pied">
          {!telephone && <p class="korvel-champ-indication">{presentation.hint}</p>}
          {erreur !== undefined && (
            <p class="korvel-champ-erreur" role="alert">
              {erreur}
            </p>
          )}
        </div>
      )}
      {avertissements.length > 0 && (
        <div class="korvel-champ-avertissements" role="status">
          {avertissements.map((avertissement) => (
            <p key={avertissement} class="korvel-champ-avertissement">
              {avertissement}
            </p>
          ))}
        </div>
      )}
    </>
  );
}
