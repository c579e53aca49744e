import { useEffect, useLayoutEffect, useRef, useState } from 'preact/hooks';
import {
  ANNEES_CALENDRIER,
  NOMS_MOIS,
  TETES_SEMAINE,
  choisirAnnee,
  choisirMois,
  decalerDecennie,
  estJourActif,
  grilleMois,
  moisInitial,
  valeurDuJour,
} from './calendrier';
import { EVENEMENT_RETOUR_CALENDRIER, signalerCalendrierOuvert } from './calendrier-ouvert';
import { dateDuJour, isoVersDate, validerDate } from '../../core/formatage/dates';
import { MARGE_FENETRE, placerCalendrier } from './placement-calendrier';

// Space between the input and the pop-over, as the stylesheet places it below.
const ECART_SAISIE = 4;

interface ProprietesCalendrier {
  readonly libelle: string;
  readonly valeur: string;
  /** The element that holds the field: a press inside it does not count as a press outside. */
  readonly zone: { readonly current: HTMLElement | null };
  readonly onChoisir: (valeur: string) => void;
  readonly onAujourdhui: () => void;
  readonly onFermer: () => void;
}

/** The pop-over, mounted only while it is open. */
export function CalendrierDate({ libelle, valeur, zone, onChoisir, onAujourdhui, onFermer }: ProprietesCalendrier) {
  const [affiche, setAffiche] = useState(() => moisInitial(valeur, dateDuJour()));
  const selecteurSysteme = useRef<HTMLInputElement>(null);
  const boite = useRef<HTMLDivElement>(null);

  // Measured once open, before it is painted: moved so that it stays inside the window.
  useLayoutEffect(() => {
    const element = boite.current;
    const ligne = zone.current?.firstElementChild;
    if (!element || !ligne) return;
    const mesure = element.getBoundingClientRect();
    const fenetre = { largeur: document.documentElement.clientWidth, hauteur: window.innerHeight };
    const { decalageGauche, auDessus } = placerCalendrier(mesure, ligne.getBoundingClientRect(), fenetre, ECART_SAISIE);
    if (decalageGauche > 0) element.style.left = `${String(-decalageGauche)}px`;
    if (auDessus) element.style.top = `${String(-(mesure.height + ECART_SAISIE))}px`;
    else if (mesure.bottom > fenetre.hauteur - MARGE_FENETRE) element.scrollIntoView({ block: 'nearest' });
  }, [zone]);

  useEffect(() => {
    const fermerSurEchap = (evenement: KeyboardEvent) => {
      if (evenement.key === 'Escape') onFermer();
    };
    const fermerSiDehors = (evenement: PointerEvent) => {
      if (evenement.target instanceof Node && !zone.current?.contains(evenement.target)) onFermer();
    };
    const signalerFermeture = signalerCalendrierOuvert();
    document.addEventListener('keydown', fermerSurEchap);
    document.addEventListener('pointerdown', fermerSiDehors);
    window.addEventListener(EVENEMENT_RETOUR_CALENDRIER, onFermer);
    return () => {
      signalerFermeture();
      document.removeEventListener('keydown', fermerSurEchap);
      document.removeEventListener('pointerdown', fermerSiDehors);
      window.removeEventListener(EVENEMENT_RETOUR_CALENDRIER, onFermer);
    };
  }, [zone, onFermer]);

  const ouvrirSelecteurSysteme = () => {
    const selecteur = selecteurSysteme.current;
    if (!selecteur) return;
    // Not every web view offers showPicker(); a click opens the picker in those that do not.
    if (typeof selecteur.showPicker === 'function') {
      try {
        selecteur.showPicker();
        return;
      } catch {
        // The page may refuse it (no user activation): fall back to a click.
      }
    }
    selecteur.click();
  };

  const controle = validerDate(valeur);
  return (
    <div ref={boite} class="korvel-calendrier" role="dialog" aria-label={`Calendrier ${libelle}`}>
      <div class="korvel-calendrier-navigation">
        <button
          type="button"
          title="Reculer de 10 ans"
          onClick={() => {
            setAffiche(decalerDecennie(affiche, -1));
          }}
        >
          -10a
        </button>
        <select
          aria-label="Mois"
          value={String(affiche.mois)}
          onChange={(evenement) => {
            setAffiche(choisirMois(affiche, Number(evenement.currentTarget.value)));
          }}
        >
          {NOMS_MOIS.map((nom, index) => (
            <option key={nom} value={String(index + 1)}>
              {nom}
            </option>
          ))}
        </select>
        <select
          aria-label="Année"
          value={String(affiche.annee)}
          onChange={(evenement) => {
            setAffiche(choisirAnnee(affiche, Number(evenement.currentTarget.value)));
          }}
        >
          {ANNEES_CALENDRIER.map((annee) => (
            <option key={annee} value={String(annee)}>
              {annee}
            </option>
          ))}
        </select>
        <button
          type="button"
          title="Avancer de 10 ans"
          onClick={() => {
            setAffiche(decalerDecennie(affiche, 1));
          }}
        >
          +10a
        </button>
      </div>
      <div class="korvel-calendrier-grille">
        {TETES_SEMAINE.map((tete) => (
          <span key={tete} class="korvel-calendrier-tete" aria-hidden="true">
            {tete}
          </span>
        ))}
        {grilleMois(affiche).map((jour, index) =>
          jour === null ? (
            <span key={`vide-${index}`} />
          ) : (
            <button
              key={jour}
              type="button"
              class="korvel-calendrier-jour"
              aria-pressed={estJourActif(affiche, jour, valeur)}
              aria-label={valeurDuJour(affiche, jour)}
              onClick={() => {
                onChoisir(valeurDuJour(affiche, jour));
              }}
            >
              {jour}
            </button>
          ),
        )}
      </div>
      <div class="korvel-calendrier-pied">
        <button type="button" onClick={onAujourdhui}>
          Aujourd'hui
        </button>
        <button type="button" title="Sélecteur système" onClick={ouvrirSelecteurSysteme}>
          Système
        </button>
        <button type="button" onClick={onFermer}>
          Fermer
        </button>
        <input
          ref={selecteurSysteme}
          type="date"
          class="korvel-calendrier-systeme"
          tabIndex={-1}
          aria-hidden="true"
          value={controle.valide ? controle.iso : ''}
          onChange={(evenement) => {
            const choisi = evenement.currentTarget.value;
            if (choisi !== '') onChoisir(isoVersDate(choisi));
          }}
        />
      </div>
    </div>
  );
}
