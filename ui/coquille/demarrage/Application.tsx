// The page's root: the loading text while start-up runs, then the first-run wizard, the lock
// screen or the working screens.
import { useEffect, useRef, useState } from 'preact/hooks';
import { identiteApplication } from '../../core/identite/identite-application';
import { lireStructure } from '../../core/parametres/structure';
import { stockageParDefaut } from '../../core/donnees/stockage-local';
import { AssistantPremierDemarrage } from '../../ecrans/compte/AssistantPremierDemarrage';
import { EcranVerrou } from '../../ecrans/compte/EcranVerrou';
import { BORNES_TITRE_VERROU } from '../cadre/ajustement-titre';
import type { AppareilsPoste } from './appareils';
import { Cadre } from '../cadre/Cadre';
import { AppareilSecondaire } from './AppareilSecondaire';
import type { ComptesModules } from './comptes-enregistrements';
import { demarrerApplication, recompter, type Demarrage, type DonneesDemarrage } from './demarrage';
import { themeStocke } from '../cadre/theme';
import { TitreAjuste } from '../cadre/TitreAjuste';
import { appliquerTheme } from '../navigation/useCoquille';
import { usePartageWifi } from './usePartageWifi';
import { useSession } from './useSession';

function Chargement() {
  return <p class="korvel-chargement">Chargement de {identiteApplication.nom}...</p>;
}

function AppareilPrincipal({
  demarrage,
  appareils,
  comptes,
}: {
  demarrage: Omit<DonneesDemarrage, 'comptes'>;
  appareils: AppareilsPoste;
  // Undefined while the start-up count still runs.
  comptes: ComptesModules | undefined;
}) {
  const [donnees, setDonnees] = useState(demarrage);
  usePartageWifi();
  const { session, utilisateurs, deverrouiller, verrouillerManuellement } = useSession(
    demarrage.session,
    demarrage.utilisateurs,
  );
  // The shell is drawn anew at each unlock with the counts it is given: records written before a
  // lock are counted again while the lock screen shows, or it would show the counts of start-up.
  const [recomptes, setRecomptes] = useState<ComptesModules>();
  const etatPrecedent = useRef(session.etat);
  useEffect(() => {
    if (etatPrecedent.current === 'ouverte' && session.etat === 'verrouillee')
      recompter(appareils.reel).then(setRecomptes, () => undefined);
    etatPrecedent.current = session.etat;
  }, [session.etat, appareils]);
  if (session.etat === 'assistant') {
    return (
      <AssistantPremierDemarrage
        nomApplication={identiteApplication.nom}
        surCompteCree={async (compte) => {
          // The dashboard shows the organisation the wizard has just stored.
          const structure = await lireStructure();
          setDonnees((d) => ({ ...d, structure }));
          await deverrouiller(compte);
        }}
      />
    );
  }
  if (session.etat === 'verrouillee') {
    return (
      <EcranVerrou
        comptes={utilisateurs}
        raison={session.raison}
        titre={
          <TitreAjuste
            texte={identiteApplication.nom}
            bornes={BORNES_TITRE_VERROU}
            actif
            classe="korvel-compte-titre"
          />
        }
        surDeverrouillage={deverrouiller}
      />
    );
  }
  // Zeros in their place would tell the troupe its records are gone: the shell waits for the count,
  // usually done long before a PIN is typed.
  const affiches = recomptes ?? comptes;
  if (!affiches) return <Chargement />;
  return (
    <Cadre
      donnees={{ ...donnees, comptes: affiches, session }}
      appareils={appareils}
      verrouiller={verrouillerManuellement}
    />
  );
}

export const MARQUE_PREMIER_ECRAN = 'korvel-premier-ecran';

export function Application() {
  const [demarrage, setDemarrage] = useState<Demarrage>();
  const [comptes, setComptes] = useState<ComptesModules>();
  const [erreur, setErreur] = useState<string>();
  // Start-up benchmarks read this mark: the lock screen or the wizard is drawn (a resumed session's
  // shell follows once the counts are in).
  useEffect(() => {
    if (demarrage) performance.mark(MARQUE_PREMIER_ECRAN);
  }, [demarrage]);
  useEffect(() => {
    // The stored theme applies before anything is drawn, loading text included.
    appliquerTheme(themeStocke(stockageParDefaut(), undefined));
    const echouer = (e: unknown) => {
      setErreur(e instanceof Error ? e.message : String(e));
    };
    demarrerApplication().then((d) => {
      setDemarrage(d);
      if (d.appareil === 'principal') d.comptes.then(setComptes, echouer);
    }, echouer);
  }, []);
  if (erreur !== undefined) {
    return (
      <p class="korvel-chargement" role="alert">
        Démarrage impossible : {erreur}
      </p>
    );
  }
  if (!demarrage) return <Chargement />;
  if (demarrage.appareil === 'secondaire') {
    return (
      <AppareilSecondaire detection={demarrage.detection} session={demarrage.session} appareils={demarrage.appareils} />
    );
  }
  return <AppareilPrincipal demarrage={demarrage.donnees} appareils={demarrage.appareils} comptes={comptes} />;
}
