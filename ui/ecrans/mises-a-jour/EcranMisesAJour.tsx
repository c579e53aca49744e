// "Mises à jour & Nouveautés": a check made only when the owner asks, the verified new version
// with its install button and progress, and the release notes. One check or one installation at
// a time: both buttons wait while either runs.
//
// Props:
// - `utilisateur`: the current account's identifier, written in the journal entries.
// - `onRappelAcquitte`: called after every check, so that the shell hides the reminder dot.
import '../../kit/page-secondaire.css';
import './mises-a-jour.css';
import { useRef, useState } from 'preact/hooks';
import { identiteApplication } from '../../core/identite/identite-application';
import { BoutonAction } from '../../kit/BoutonAction';
import { Icone } from '../../kit/Icone';
import { installerMiseAJour, type ProgressionMaj } from '../../updates/installation';
import { journalNouveautes } from '../../updates/journal-nouveautes';
import type { ManifesteMaj } from '../../updates/manifeste';
import { dateDerniereVerification } from '../../updates/rappels';
import { rechercherMiseAJour } from '../../updates/recherche';
import { CarteNouvelleVersion } from './CarteNouvelleVersion';
import { JournalNouveautes } from './JournalNouveautes';

export interface ProprietesEcranMisesAJour {
  readonly utilisateur: string;
  readonly onRappelAcquitte: () => void;
}

type Travail = 'verification' | 'installation';

export function EcranMisesAJour({ utilisateur, onRappelAcquitte }: ProprietesEcranMisesAJour) {
  const { version } = identiteApplication;
  const [travail, setTravail] = useState<Travail>();
  // Read by the handlers: a second press before the redraw must still find the work running.
  const travailEnCours = useRef<Travail | undefined>(undefined);
  const [statut, setStatut] = useState('');
  const [erreur, setErreur] = useState('');
  const [manifeste, setManifeste] = useState<ManifesteMaj>();
  const [progression, setProgression] = useState<ProgressionMaj>();
  const derniereVerification = dateDerniereVerification();

  const commencer = (nom: Travail): boolean => {
    if (travailEnCours.current) return false;
    travailEnCours.current = nom;
    setTravail(nom);
    setErreur('');
    return true;
  };
  const finir = () => {
    travailEnCours.current = undefined;
    setTravail(undefined);
  };

  const verifier = async () => {
    if (!commencer('verification')) return;
    setStatut('Vérification ponctuelle auprès de KORVEL en cours…');
    try {
      const resultat = await rechercherMiseAJour();
      onRappelAcquitte();
      if (!resultat.ok) {
        setStatut('');
        setErreur(resultat.message);
      } else {
        setManifeste(resultat.miseAJourDisponible ? resultat.manifeste : undefined);
        setStatut(resultat.message);
      }
    } finally {
      finir();
    }
  };

  const installer = async () => {
    if (!manifeste || !commencer('installation')) return;
    try {
      const resultat = await installerMiseAJour({ manifeste, utilisateur, onProgression: setProgression });
      if (resultat.ok) setStatut(resultat.message);
      else setErreur(resultat.message);
    } finally {
      finir();
    }
  };

  return (
    <div class="korvel-page korvel-ecran-maj">
      <section class="korvel-carte" aria-labelledby="korvel-titre-maj">
        <h1 id="korvel-titre-maj">Mises à jour & Nouveautés</h1>
        <p>
          Version installée : <strong>{version}</strong>
          {derniereVerification
            ? ` · Dernière vérification : ${derniereVerification}`
            : ' · 100 % hors ligne par défaut'}
        </p>
        <div class="korvel-page-actions">
          <BoutonAction
            type="button"
            class="korvel-bouton korvel-bouton-principal"
            enCours={travail === 'verification'}
            disabled={travail !== undefined}
            onClick={() => void verifier()}
          >
            <Icone nom="rafraichir" />
            {travail === 'verification' ? 'Vérification…' : 'Vérifier les mises à jour'}
          </BoutonAction>
        </div>
        <p class="korvel-garantie-maj">
          {journalNouveautes.garantie} Aucune connexion Internet automatique n'est jamais lancée sans votre accord.
        </p>
      </section>
      {statut && (
        <p class="korvel-bandeau korvel-statut-maj" role="status">
          {statut}
        </p>
      )}
      {erreur && (
        <div class="korvel-bandeau korvel-erreur-maj" data-etat="ko" role="alert">
          <span>{erreur}</span>
          <button
            type="button"
            class="korvel-bouton"
            disabled={travail !== undefined}
            onClick={() => void (manifeste ? installer() : verifier())}
          >
            Réessayer
          </button>
        </div>
      )}
      {manifeste && (
        <CarteNouvelleVersion
          manifeste={manifeste}
          installation={travail === 'installation'}
          progression={progression}
          installer={() => void installer()}
        />
      )}
      <JournalNouveautes versionInstallee={version} />
    </div>
  );
}
