// The strip above a secondary device's header: whether the main device answers, who is signed in,
// how many changes wait to be sent, and the two actions of the session.
import { libelleRole } from '../core/comptes/roles';
import type { EtatSecondaire } from '../team/session-secondaire';

export function BandeauWifi({
  etat,
  synchroniser,
  deconnecter,
}: {
  etat: EtatSecondaire;
  synchroniser: () => void;
  deconnecter: () => void;
}) {
  const { compte, connecte, file } = etat;
  return (
    <div class="korvel-bandeau-wifi" data-connecte={connecte ? 'oui' : 'non'} role="status">
      <span class="korvel-bandeau-wifi-texte">
        {connecte ? 'Connecté au Wi-Fi équipe' : 'Hors ligne (brouillons locaux actifs)'}
        {compte && ` · ${compte.nom_complet} (${libelleRole(compte.role)})`}
        {file.length > 0 && ` · ${String(file.length)} opération(s) en attente`}
      </span>
      <span class="korvel-bandeau-wifi-actions">
        <button type="button" onClick={synchroniser}>
          Synchroniser
        </button>
        <button type="button" onClick={deconnecter}>
          Déconnexion
        </button>
      </span>
    </div>
  );
}
