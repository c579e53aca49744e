// The troupe's agenda: a month grid on tablets and desktops, a day-by-day list on phones, with
// rehearsals, performances and payments due in their module's colour. A click opens the record in
// its module; the back action returns here, to the same month.
import { useEffect, useLayoutEffect, useMemo, useState } from 'preact/hooks';
import './agenda.css';
import { uneALaFois } from '../../core/commun/une-a-la-fois';
import { texteErreur } from '../../core/commun/erreurs';
import { lireParPlages, lireTable } from '../../core/donnees/lectures';
import type { IdModule, ValeursChamps } from '../../core/modules/types';
import { demandeAgendaMois } from '../../documents/agenda-mois';
import type { DemandeDocument } from '../../documents/demande-document';
import type { StructureDocument } from '../../documents/definition';
import { BoutonAction } from '../../kit/BoutonAction';
import { LigneMessage } from '../../kit/LigneMessage';
import { joursEnConflit } from '../../workspace/agenda/conflits';
import { chargerEntreesMois, indexParJour, type EntreeAgenda } from '../../workspace/agenda/entrees';
import { exporterIcs } from '../../workspace/agenda/ics';
import { lecteurMois } from '../../workspace/agenda/lecteur-mois';
import { decalerMois, isoJour, joursDuMois, moisDe, titreMois, type Mois } from '../../workspace/agenda/mois';
import type { SourceEnregistrements, TablesExternes } from '../../workspace/liste/chargement';
import { demanderFiche } from '../../workspace/liste/fiche-demandee';
import { GrilleMois, ListeJours, type JourAgenda } from './VuesMois';

export interface ProprietesEcranAgenda {
  readonly structure: StructureDocument & { readonly devise: string };
  readonly telephone: boolean;
  // A secondary device's tables, exactly as the module screens get them.
  readonly tablesExternes: TablesExternes | undefined;
  readonly ouvrirModule: (moduleId: IdModule) => void;
  readonly ouvrirDocument: (demande: DemandeDocument) => void;
}

// The month last shown, for as long as the application runs: coming back from a record shows it
// again, like the module lists keep their place.
let moisMemorise: Mois | undefined;

const lecturesLocales: Pick<SourceEnregistrements, 'lireTable' | 'lireParPlages'> = {
  lireTable: (table) => lireTable<ValeursChamps>(table),
  lireParPlages: (table, index, plages) => lireParPlages<ValeursChamps>(table, index, plages),
};

interface MoisLu {
  readonly mois: Mois;
  readonly entrees: readonly EntreeAgenda[];
}

export function EcranAgenda({
  structure,
  telephone,
  tablesExternes,
  ouvrirModule,
  ouvrirDocument,
}: ProprietesEcranAgenda) {
  // The month asked for, and the month on screen with its entries: the grid keeps the month it
  // shows until the one asked for is read.
  const [mois, setMois] = useState<Mois>(() => moisMemorise ?? moisDe(new Date()));
  const [affiche, setAffiche] = useState<MoisLu>();
  const [message, setMessage] = useState('');
  const [exportEnCours, setExportEnCours] = useState(false);
  useEffect(() => {
    moisMemorise = mois;
  }, [mois]);
  const lecteur = useMemo(
    () =>
      lecteurMois((demande: Mois) =>
        chargerEntreesMois({ modeFormation: false, tablesExternes, ...lecturesLocales }, demande, structure.devise),
      ),
    [tablesExternes, structure.devise],
  );
  // Started before the frame is painted: a month already read replaces the grid in that frame.
  useLayoutEffect(() => {
    let actif = true;
    lecteur.lire(mois).then(
      (entrees) => {
        if (actif) setAffiche({ mois, entrees });
      },
      (erreur: unknown) => {
        if (actif) {
          setAffiche({ mois, entrees: [] });
          setMessage(`Lecture des données impossible : ${texteErreur(erreur)}`);
        }
      },
    );
    return () => {
      actif = false;
    };
  }, [lecteur, mois]);
  // Effects run once the month is painted: reading ahead never delays it.
  useEffect(() => {
    if (affiche) lecteur.prechargerAutour(affiche.mois);
  }, [lecteur, affiche]);
  const moisAffiche = affiche?.mois ?? mois;
  const entrees = affiche?.entrees;
  const parJour = useMemo(() => indexParJour(entrees ?? []), [entrees]);
  // Clashes are looked for in the shown month only: a change of month stays a small piece of work.
  const { jours, conflits } = useMemo(() => {
    const duMoisParJour = new Map(
      joursDuMois(moisAffiche).map(
        (jour) => [isoJour(moisAffiche, jour), parJour.get(isoJour(moisAffiche, jour)) ?? []] as const,
      ),
    );
    const enConflit = joursEnConflit(duMoisParJour);
    const liste: JourAgenda[] = [...duMoisParJour].map(([iso, entreesJour], rang) => ({
      jour: rang + 1,
      iso,
      entrees: entreesJour,
      conflit: enConflit.has(iso),
    }));
    return { jours: liste, conflits: enConflit };
  }, [parJour, moisAffiche]);
  const duMois = jours.flatMap((j) => j.entrees);
  const exportation = useMemo(
    () =>
      uneALaFois(async (aExporter: readonly EntreeAgenda[], moisExporte: Mois) => {
        setMessage((await exporterIcs(aExporter, moisExporte)).message);
      }, setExportEnCours),
    [],
  );
  const ouvrir = (entree: EntreeAgenda) => {
    demanderFiche(entree.moduleId, entree.id);
    ouvrirModule(entree.moduleId);
  };
  const aujourdhui = isoJour(moisDe(new Date()), new Date().getDate());
  const changer = (decalage: number) => {
    setMois((m) => decalerMois(m, decalage));
  };
  return (
    <section
      class="korvel-agenda"
      aria-label="Agenda de la troupe"
      data-mois={isoJour(moisAffiche, 1).slice(0, 7)}
      aria-busy={affiche?.mois === mois ? undefined : 'true'}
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
              ouvrirDocument(demandeAgendaMois(moisAffiche, entrees ?? [], conflits, structure));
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
      </ul>
      {entrees === undefined ? (
        <p class="korvel-agenda-vide">Chargement des données locales...</p>
      ) : telephone ? (
        <ListeJours mois={moisAffiche} jours={jours} aujourdhui={aujourdhui} ouvrir={ouvrir} />
      ) : (
        <GrilleMois mois={moisAffiche} jours={jours} aujourdhui={aujourdhui} ouvrir={ouvrir} />
      )}
    </section>
  );
}
