import { useCallback, useRef, useState } from 'preact/hooks';
import './champs.css';
import { CalendrierDate } from './CalendrierDate';
import {
  LONGUEUR_DATE,
  MESSAGE_DATE_OBLIGATOIRE,
  dateDuJour,
  masquerDate,
  validerDate,
  validerDateSaisie,
} from '../../core/formatage/dates';
import { ecraserDansSegment, estDoubleTouche, segmentSousCurseur } from './segments-date';

export interface ProprietesChampDate {
  readonly id: string;
  readonly libelle: string;
  /** Outside a module form, which draws its own labels, the field shows `libelle` above itself, in the surrounding labels' look. */
  readonly libelleVisible?: boolean;
  readonly valeur: string;
  readonly obligatoire?: boolean;
  /** The form's own error for the field, shown when the input has none of its own. */
  readonly erreur?: string | undefined;
  /** Help line shown under the input, above the error, as every other field has it. */
  readonly indication?: string | undefined;
  /** Layout classes given by the form (half or third of a phone row, …). */
  readonly classe?: string;
  readonly onChange: (texte: string) => void;
}

const erreurDe = (controle: { valide: boolean; erreur?: string }) => (controle.valide ? '' : (controle.erreur ?? ''));

export function ChampDate(proprietes: ProprietesChampDate) {
  const { id, libelle, valeur, obligatoire = false, erreur, indication, classe, onChange } = proprietes;
  const [erreurLocale, setErreurLocale] = useState('');
  const [ouvert, setOuvert] = useState(false);
  const zone = useRef<HTMLDivElement>(null);
  const saisie = useRef<HTMLInputElement>(null);
  const derniereTouche = useRef<number | undefined>(undefined);
  // Where the first click of a double click put the caret: the engine's own word selection, made
  // before our handler runs, may start elsewhere (a date reads as one or two "words").
  const positionClic = useRef<number | null>(null);

  const fermer = useCallback(() => {
    setOuvert(false);
  }, []);

  const changer = (texte: string, controle: string) => {
    onChange(texte);
    setErreurLocale(controle);
  };

  const saisir = (evenement: Event & { currentTarget: HTMLInputElement }) => {
    const masque = masquerDate(evenement.currentTarget.value);
    // The input is controlled: put the masked text back even when the value prop does not change.
    evenement.currentTarget.value = masque;
    changer(masque, erreurDe(validerDateSaisie(masque, obligatoire)));
  };

  // Typing over a selected day, month or year replaces that part only; the mask alone would run
  // every digit together again and shift the others.
  const avantSaisie = (evenement: InputEvent & { currentTarget: HTMLInputElement }) => {
    const champ = evenement.currentTarget;
    if (evenement.inputType !== 'insertText' || evenement.data === null) return;
    const enPlace = ecraserDansSegment(champ.value, champ.selectionStart ?? 0, champ.selectionEnd ?? 0, evenement.data);
    if (!enPlace) return;
    evenement.preventDefault();
    champ.value = enPlace.valeur;
    champ.setSelectionRange(enPlace.debut, enPlace.fin);
    changer(enPlace.valeur, erreurDe(validerDateSaisie(enPlace.valeur, obligatoire)));
  };

  const quitter = () => {
    if (valeur.trim() === '') setErreurLocale(obligatoire ? MESSAGE_DATE_OBLIGATOIRE : '');
    else setErreurLocale(erreurDe(validerDate(valeur)));
  };

  const selectionnerSegment = () => {
    const champ = saisie.current;
    if (!champ) return;
    const { debut, fin } = segmentSousCurseur(positionClic.current ?? champ.selectionStart);
    champ.setSelectionRange(debut, fin);
  };

  const toucher = (evenement: MouseEvent & { currentTarget: HTMLInputElement }) => {
    const champ = evenement.currentTarget;
    if (evenement.detail < 2 && champ.selectionStart === champ.selectionEnd)
      positionClic.current = champ.selectionStart;
    if (estDoubleTouche(derniereTouche.current, evenement.timeStamp)) selectionnerSegment();
    derniereTouche.current = evenement.timeStamp;
  };

  const choisir = (choisi: string) => {
    changer(choisi, erreurDe(validerDate(choisi)));
    setOuvert(false);
  };

  const erreurAffichee = erreurLocale || erreur || '';
  const idErreur = `${id}-erreur`;
  return (
    <div ref={zone} class={classe ? `korvel-champ-date ${classe}` : 'korvel-champ-date'}>
      {proprietes.libelleVisible && <label for={id}>{libelle}</label>}
      <div class="korvel-champ-date-ligne">
        <input
          ref={saisie}
          id={id}
          type="text"
          inputMode="numeric"
          placeholder="JJ/MM/AAAA"
          maxLength={LONGUEUR_DATE}
          autoComplete="off"
          value={valeur}
          aria-required={obligatoire}
          aria-invalid={erreurAffichee !== ''}
          aria-describedby={erreurAffichee === '' ? undefined : idErreur}
          onBeforeInput={avantSaisie}
          onInput={saisir}
          onBlur={quitter}
          onClick={toucher}
          onDblClick={selectionnerSegment}
        />
        <button
          type="button"
          class="korvel-champ-date-bouton"
          title="Choisir dans le calendrier (sélection directe année / décennie)"
          aria-label={`Ouvrir le calendrier pour ${libelle}`}
          aria-expanded={ouvert}
          onClick={() => {
            setOuvert(!ouvert);
          }}
        >
          <img src="/icones/calendrier.svg" alt="" width={18} height={18} />
        </button>
      </div>
      {ouvert && (
        <CalendrierDate
          libelle={libelle}
          valeur={valeur}
          zone={zone}
          onChoisir={choisir}
          onAujourdhui={() => {
            choisir(dateDuJour());
          }}
          onFermer={fermer}
        />
      )}
      <div class="korvel-champ-pied">
        {indication !== undefined && <p class="korvel-champ-indication">{indication}</p>}
        {erreurAffichee !== '' && (
          <p id={idErreur} class="korvel-champ-erreur" role="alert">
            {erreurAffichee}
          </p>
        )}
      </div>
    </div>
  );
}
