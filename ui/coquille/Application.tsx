// The page's root: the loading text while start-up runs, then the working screens.
import { useEffect, useState } from 'preact/hooks';
import { identiteApplication } from '../core/identite/identite-application';
import { Cadre } from './Cadre';
import { demarrerApplication, type DonneesDemarrage } from './demarrage';
import { appliquerTheme } from './useCoquille';
import { themeStocke } from './theme';
import { stockageParDefaut } from '../core/donnees/stockage-local';

export function Application() {
  const [donnees, setDonnees] = useState<DonneesDemarrage>();
  const [erreur, setErreur] = useState<string>();
  useEffect(() => {
    // The stored theme applies before anything is drawn, loading text included.
    appliquerTheme(themeStocke(stockageParDefaut(), undefined));
    demarrerApplication().then(setDonnees, (e: unknown) => {
      setErreur(e instanceof Error ? e.message : String(e));
    });
  }, []);
  if (erreur !== undefined) {
    return (
      <p class="korvel-chargement" role="alert">
        Démarrage impossible : {erreur}
      </p>
    );
  }
  if (!donnees) return <p class="korvel-chargement">Chargement de {identiteApplication.nom}...</p>;
  const { session } = donnees;
  if (session.etat !== 'ouverte') return null;
  return <Cadre donnees={{ ...donnees, session }} />;
}
