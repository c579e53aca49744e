// Keeps the browser's back button inside the application: two guard entries at start, and on
// every browser back the application's own back action runs and a fresh guard entry is pushed.
import { CHEMIN_REJOINDRE } from '../demarrage/demarrage';

const ETAT_GARDE = { korvelGuard: 1 };

export function installerGardeHistorique(retour: () => void): () => void {
  // The join page is left alone: a team member who opened the wrong link may go back from it.
  if (location.pathname.includes(CHEMIN_REJOINDRE.slice(1))) return () => undefined;
  history.replaceState(ETAT_GARDE, '');
  history.pushState(ETAT_GARDE, '');
  const surRetourNavigateur = () => {
    retour();
    history.pushState(ETAT_GARDE, '');
  };
  window.addEventListener('popstate', surRetourNavigateur);
  return () => {
    window.removeEventListener('popstate', surRetourNavigateur);
  };
}
