// The reminder dot after every way into "Mises à jour & Nouveautés" when no check was made for
// 30 days.
import './kit.css';

export const CONSEIL_RAPPEL_MAJ = 'Pensez à vérifier les mises à jour si vous le souhaitez';

export function PointRappelMaj() {
  return <span class="korvel-maj-dot" title={CONSEIL_RAPPEL_MAJ} aria-label={CONSEIL_RAPPEL_MAJ} />;
}
