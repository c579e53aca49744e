import './kit.css';
import { fondBadgeStatut } from '../core/formatage/statuts';
import { enTexte } from '../core/formatage/texte';

export function BadgeStatut({ statut, texte, titre }: { statut: unknown; texte?: string; titre?: string }) {
  const complet = enTexte(statut);
  if (complet.trim() === '') return null;
  return (
    <span class="korvel-badge-statut" style={{ background: fondBadgeStatut(complet) }} title={titre}>
      {texte ?? complet}
    </span>
  );
}
