import type { ValeursChamps } from '../../core/modules/types';
import { nomAffichage } from '../../core/formatage/nom-affichage';
import type { ControleurEcran } from './controleur-ecran';
import { idDe } from '../../workspace/liste/cellules';

// The selection boxes, the same in the wide and the phone table. A row's box is named after its record
// so that a screen reader says which row it selects.
export function CaseSelection({
  enregistrement,
  selectionnee,
  controleur,
}: {
  enregistrement: ValeursChamps;
  selectionnee: boolean;
  controleur: ControleurEcran;
}) {
  const id = idDe(enregistrement);
  return (
    <td class="korvel-colonne-case">
      <label class="korvel-case">
        <input
          type="checkbox"
          aria-label={`Sélectionner ${nomAffichage(enregistrement)}`}
          checked={selectionnee}
          onChange={() => {
            controleur.basculerSelection(id);
          }}
        />
      </label>
    </td>
  );
}

export function CaseToutSelectionner({ coche, controleur }: { coche: boolean; controleur: ControleurEcran }) {
  return (
    <th class="korvel-colonne-case">
      <label class="korvel-case">
        <input
          type="checkbox"
          aria-label="Tout sélectionner"
          checked={coche}
          onChange={controleur.basculerToutSelectionner}
        />
      </label>
    </th>
  );
}
