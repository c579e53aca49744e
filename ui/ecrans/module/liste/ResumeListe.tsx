import type { CarteIndicateur } from '../../../workspace/liste/resume';

// The module's name, its record count, and one figure card per indicator.

export function EnTeteListe({ nom, compte }: { nom: string; compte: string }) {
  return (
    <header class="korvel-liste-entete">
      <h2 class="korvel-liste-titre">{nom}</h2>
      <p class="korvel-liste-compte">{compte}</p>
    </header>
  );
}

export function CartesIndicateurs({ cartes }: { cartes: readonly CarteIndicateur[] }) {
  if (cartes.length === 0) return null;
  return (
    <ul class="korvel-cartes-indicateurs">
      {cartes.map((carte) => (
        <li key={carte.libelle} class="korvel-carte-indicateur">
          <span class="korvel-carte-indicateur-libelle">{carte.libelle}</span>
          <strong class="korvel-carte-indicateur-valeur">{carte.valeur}</strong>
        </li>
      ))}
    </ul>
  );
}
