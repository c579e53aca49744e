// The member picker of the troupe's sections: the members not yet in the list, by name.
import type { ValeursMembre } from '../../core/troupe/membres';

export function ChoixMembre({
  libelle,
  valeur,
  membres,
  choisir,
}: {
  libelle: string;
  valeur: string;
  membres: readonly (ValeursMembre & { id: string })[];
  choisir: (id: string) => void;
}) {
  return (
    <label class="korvel-troupe-champ">
      <span>{libelle}</span>
      <select
        value={valeur}
        onChange={(e) => {
          choisir(e.currentTarget.value);
        }}
      >
        <option value="">— Choisir un membre —</option>
        {membres.map((m) => (
          <option key={m.id} value={m.id}>
            {m.nom}
          </option>
        ))}
      </select>
    </label>
  );
}
