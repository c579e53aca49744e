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
import { estDoubleTouche, segmentSousCurseur } from './segments-date';

export interface ProprietesChampDate {
  readonly id: string;
  readonly libelle: string;
  readonly valeur: string;
  readonly obligatoire?: boolean;
  /** The form's own error for the field, shown when the input has none of its own. */
  readonly erreur?: string | undefined;
  /** Layout classes given by the form (half or third of a phone row, …). */
  readonly classe?: string;
  readonly onChange: (texte: string) => void;
}

const erreurDe = (controle: { valide: boolean; erreur?: string }) => (controle.valide ? '' : (controle.erreur ?? ''));

export function ChampDate({ id, libelle, valeur, obligatoire = false, erreur, classe, onChange }: ProprietesChampDate) {
  const [erreurLocale, setErreurLocale] = useState('');
  const [ouvert, setOuvert] = useState(false);
  const zone = useRef<HTMLDivElement>(null);
  const saisie = useRef<HTMLInputElement>(null);
  const derniereTouche = useRef<number | undefined>(undefined);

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

  const quitter = () => {
    if (valeur.trim() === '') setErreurLocale(obligatoire ? MESSAGE_DATE_OBLIGATOIRE : '');
    else setErreurLocale(erreurDe(validerDate(valeur)));
  };

  const selectionnerSegment = () => {
    const champ = saisie.current;
    if (!champ) return;
    const { debut, fin } = segmentSousCurseur(champ.selectionStart);
    champ.setSelectionRange(debut, fin);
  };

  const toucher = (evenement: MouseEvent) => {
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
      {erreurAffichee !== '' && (
        <p id={idErreur} class="korvel-champ-erreur" role="alert">
          {erreurAffichee}
        </p>
      )}
    </div>
  );
}
