// The troupe's agenda: a month grid on tablets and desktops, a day-by-day list on phones, with
// rehearsals, performances and payments due in their module's colour. A click opens the record in
// its module; the back action returns here, to the same month.
import { useEffect, useLayoutEffect, useMemo, useRef, useState } from 'preact/hooks';
import './agenda.css';
import { uneALaFois } from '../../core/commun/une-a-la-fois';
import { texteErreur } from '../../core/commun/erreurs';
import type { Appareil } from '../../core/appareil/appareil';
import type { IdModule } from '../../core/modules/types';
import { demandeAgendaMois } from '../../documents/agenda-mois';
import type { DemandeDocument } from '../../documents/demande-document';
import type { StructureDocument } from '../../documents/definition';
import { BoutonAction } from '../../kit/BoutonAction';
import { LigneMessage } from '../../kit/LigneMessage';
import type { EntreeAgenda } from '../../workspace/agenda/entrees';
import { exporterIcs } from '../../workspace/agenda/ics';
import { lecteurMois } from '../../workspace/agenda/lecteur-mois';
import {
  chargerMoisAgenda,
  chargerTroupeAgenda,
  composerMois,
  TROUPE_VIDE,
  type MoisAgenda,
} from '../../workspace/agenda/mois-agenda';
import { decalerMois, isoJour, memeMois, moisDe, titreMois, type Mois } from '../../workspace/agenda/mois';
import { demanderFiche } from '../../workspace/liste/fiche-demandee';
import { DialogueFeuilleService } from './DialogueFeuilleService';
import { GrilleMois, ListeJours } from './VuesMois';
import { suivreLecture } from '../../kit/lecture-suivie';

export interface ProprietesEcranAgenda {
  // The shell's settings: a new travel buffer marks the person clashes again at once.
  readonly structure: StructureDocument & { readonly devise: string; readonly tamponDeplacementMinutes: number };
  readonly telephone: boolean;
  // The records the module screens show outside training, read again when they change elsewhere.
  readonly appareil: Pick<Appareil, 'lireTable' | 'lireParPlages' | 'suivre'>;
  readonly ouvrirModule: (moduleId: IdModule) => void;
  readonly ouvrirDocument: (demande: DemandeDocument) => void;
}

export const MESSAGE_TROUPE_ILLISIBLE = 'Conflits de personnes non vérifiés : lecture des membres impossible';
const ignorer = () => undefined;

// The month last shown, for as long as the application runs: coming back from a record shows it
// again, like the module lists keep their place.
let moisMemorise: Mois | undefined;

export function EcranAgenda({ structure, telephone, appareil, ouvrirModule, ouvrirDocument }: ProprietesEcranAgenda) {
  // The month asked for, and the month on screen with its entries: the grid keeps the month it
  // shows until the one asked for is read.
  const [mois, setMois] = useState<Mois>(() => moisMemorise ?? moisDe(new Date()));
  const [dernierLu, setDernierLu] = useState<MoisAgenda>();
  const [message, setMessage] = useState('');
  const [exportEnCours, setExportEnCours] = useState(false);
  useEffect(() => {
    moisMemorise = mois;
  }, [mois]);
  // A new reader at every change elsewhere: the months it has read are then out of date.
  const [changements, setChangements] = useState(0);
  useEffect(
    () =>
      appareil.suivre(() => {
        setChangements((n) => n + 1);
      }),
    [appareil],
  );
  const [feuille, setFeuille] = useState<string>();
  // Plays and members, read once for every month of the person clashes and call sheets. Should
  // they be unreadable, the months still show their entries, without person clashes, and the
  // information line says why.
  const lectureTroupe = useMemo(() => chargerTroupeAgenda(appareil), [appareil, changements]);
  const troupe = useMemo(() => lectureTroupe.catch(() => TROUPE_VIDE), [lectureTroupe]);
  useEffect(
    () =>
      suivreLecture(lectureTroupe, ignorer, (erreur) => {
        setMessage(`${MESSAGE_TROUPE_ILLISIBLE} : ${texteErreur(erreur)}`);
      }),
    [lectureTroupe],
  );
  const { devise, tamponDeplacementMinutes: tamponMinutes } = structure;
  const lecteur = useMemo(
    () => lecteurMois((demande: Mois) => chargerMoisAgenda(appareil, demande, { devise, tamponMinutes, troupe })),
    [appareil, devise, tamponMinutes, troupe],
  );
  // A month already read shows in the very render that asks for it.
  const affiche = lecteur.dejaLu(mois) ?? dernierLu;
  // Started before the frame is painted.
  useLayoutEffect(
    () =>
      suivreLecture(lecteur.lire(mois), setDernierLu, (erreur) => {
        setDernierLu(composerMois(mois, []));
        setMessage(`Lecture des données impossible : ${texteErreur(erreur)}`);
      }),
    [lecteur, mois],
  );
  // Effects run once the month is painted: reading ahead never delays it.
  useEffect(() => {
    if (affiche) lecteur.prechargerAutour(affiche.mois);
  }, [lecteur, affiche]);
  const moisAffiche = affiche?.mois ?? mois;
  const duMois = affiche?.entrees ?? [];
  const exportation = useMemo(
    () =>
      uneALaFois(async (aExporter: readonly EntreeAgenda[], moisExporte: Mois) => {
        setMessage((await exporterIcs(aExporter, moisExporte)).message);
      }, setExportEnCours),
    [],
  );
  const ouvrirCourant = useRef(ouvrirModule);
  ouvrirCourant.current = ouvrirModule;
  const aujourdhui = isoJour(moisDe(new Date()), new Date().getDate());
  // The same drawing for as long as the month shown is the same: other renders (a message, the
  // export's busy state, the month's own read settling) leave the grid's thousands of nodes alone.
  const vue = useMemo(() => {
    if (affiche === undefined) return <p class="korvel-agenda-vide">Chargement des données locales...</p>;
    const ouvrir = (entree: EntreeAgenda) => {
      demanderFiche(entree.moduleId, entree.id);
      ouvrirCourant.current(entree.moduleId);
    };
    const Vue = telephone ? ListeJours : GrilleMois;
    return (
      <Vue mois={affiche.mois} jours={affiche.jours} aujourdhui={aujourdhui} ouvrir={ouvrir} feuille={setFeuille} />
    );
  }, [affiche, telephone, aujourdhui]);
  const changer = (decalage: number) => {
    setMois((m) => decalerMois(m, decalage));
  };
  return (
    <section
      class="korvel-agenda"
      aria-label="Agenda de la troupe"
      data-mois={isoJour(moisAffiche, 1).slice(0, 7)}
      aria-busy={affiche && memeMois(affiche.mois, mois) ? undefined : 'true'}
    >
      <header class="korvel-agenda-entete">
        <h1 class="korvel-agenda-titre">Agenda de la troupe</h1>
        <div class="korvel-agenda-navigation">
          <button
            type="button"
            class="korvel-bouton"
            aria-label="Mois précédent"
            onClick={() => {
              changer(-1);
            }}
          >
            ‹
          </button>
          <h2 class="korvel-agenda-mois" aria-live="polite">
            {titreMois(mois)}
          </h2>
          <button
            type="button"
            class="korvel-bouton"
            aria-label="Mois suivant"
            onClick={() => {
              changer(1);
            }}
          >
            ›
          </button>
          <button
            type="button"
            class="korvel-bouton"
            onClick={() => {
              setMois(moisDe(new Date()));
            }}
          >
            Aujourd'hui
          </button>
        </div>
        <div class="korvel-agenda-actions">
          <BoutonAction
            type="button"
            class="korvel-bouton"
            enCours={exportEnCours}
            disabled={duMois.length === 0}
            onClick={() => {
              void exportation.lancer(duMois, moisAffiche);
            }}
          >
            Exporter le calendrier (.ics)
          </BoutonAction>
          <button
            type="button"
            class="korvel-bouton"
            onClick={() => {
              ouvrirDocument(demandeAgendaMois(moisAffiche, duMois, affiche?.conflits ?? new Set(), structure));
            }}
          >
            PDF / Imprimer le mois
          </button>
        </div>
      </header>
      <LigneMessage
        message={message}
        onFermer={() => {
          setMessage('');
        }}
      />
      <ul class="korvel-agenda-legende" aria-label="Légende">
        <li data-genre="repetition">Répétition</li>
        <li data-genre="representation">Représentation</li>
        <li data-genre="paiement">Paiement dû</li>
        <li class="korvel-agenda-legende-conflit">Conflit de lieux</li>
        <li class="korvel-agenda-legende-conflit">Conflit de personnes</li>
      </ul>
      {vue}
      {feuille !== undefined && affiche && (
        <DialogueFeuilleService
          iso={feuille}
          saison={affiche.saison}
          telephones={affiche.telephones}
          structure={structure}
          ouvrirDocument={ouvrirDocument}
          fermer={() => {
            setFeuille(undefined);
          }}
        />
      )}
    </section>
  );
}
