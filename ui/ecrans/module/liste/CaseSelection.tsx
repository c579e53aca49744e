import type { ValeursChamps } from '../../../core/modules/types';
import { nomAffichage } from '../../../core/formatage/nom-affichage';
import type { ControleurEcran } from '../controleur-ecran';
import { idDe } from '../../../workspace/liste/cellules';

// A row's look: selected, and the record just saved from the form, marked so the user finds it
// again after the list was sorted anew.
export function classeLigne(selectionnee: boolean, enregistree: boolean): string | undefined {
  const classes = [selectionnee && 'korvel-ligne-selectionnee', enregistree && 'korvel-ligne-enregistree'];
  return classes.filter(Boolean).join(' ') || undefined;
}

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
