import { fondBadgeStatut } from '../champs/statuts';
import { enTexte } from '../champs/texte';

export function BadgeStatut({ statut, texte, titre }: { statut: unknown; texte?: string; titre?: string }) {
  const complet = enTexte(statut);
  if (complet.trim() === '') return null;
  return (
    <span class="korvel-badge-statut" style={{ background: fondBadgeStatut(complet) }} title={titre}>
      {texte ?? complet}
    </span>
  );
}
