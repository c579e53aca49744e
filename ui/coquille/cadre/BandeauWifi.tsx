// The strip above a secondary device's header: whether the main device answers, who is signed in,
// how many changes wait to be sent, and the two actions of the session. It stays pinned while the
// page scrolls: a collaborator must see at once that the link is lost and changes are waiting.
import { useLayoutEffect, useRef } from 'preact/hooks';
import { libelleRole } from '../../core/comptes/roles';
import { resumeEchange } from '../../team/etat-echange';
import type { EtatSecondaire } from '../../team/session-secondaire';

export function BandeauWifi({
  etat,
  synchroniser,
  deconnecter,
  fermerAvis,
  surHauteur,
}: {
  etat: EtatSecondaire;
  synchroniser: () => void;
  deconnecter: () => void;
  // The notice of changes the main device did not apply is closed once read: on a phone it would
  // otherwise keep a third of the screen for the rest of the session.
  fermerAvis: () => void;
  // Its height follows its wrapped text; the header pinned under it moves down by as much.
  surHauteur: (hauteur: number) => void;
}) {
  const { compte, connecte, file, dernierEchange, avisFile, avisNonAppliques } = etat;
  const bandeau = useRef<HTMLDivElement>(null);
  useLayoutEffect(() => {
    const element = bandeau.current;
    if (!element) return undefined;
    const mesurer = () => {
      surHauteur(Math.ceil(element.getBoundingClientRect().height));
    };
    mesurer();
    const observateur = new ResizeObserver(mesurer);
    observateur.observe(element);
    return () => {
      observateur.disconnect();
      surHauteur(0);
    };
  }, [surHauteur]);
  return (
    <div ref={bandeau} class="korvel-bandeau-wifi" data-connecte={connecte ? 'oui' : 'non'} role="status">
      <span class="korvel-bandeau-wifi-texte">
        {resumeEchange({ connecte, enAttente: file.length, dernierEchange }, new Date())}
        {compte && ` · ${compte.nom_complet} (${libelleRole(compte.role)})`}
      </span>
      {avisFile !== '' && <span class="korvel-bandeau-wifi-avis">{avisFile}</span>}
      {avisNonAppliques !== '' && (
        <span class="korvel-bandeau-wifi-avis korvel-bandeau-wifi-avis-fermable">
          <span>{avisNonAppliques}</span>
          <button type="button" onClick={fermerAvis}>
            Fermer
          </button>
        </span>
      )}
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
