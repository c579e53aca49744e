// One member's calls, each with the person clashes it holds for that member.
import type { AppelSaison } from '../../workspace/troupe/saison';

export function ListeConvocations({
  appels,
  membre,
  conflits,
  libelle,
}: {
  appels: readonly AppelSaison[];
  membre: string;
  conflits: ReadonlyMap<string, readonly string[]>;
  libelle: string;
}) {
  if (appels.length === 0) return <p class="korvel-troupe-vide">Aucune convocation dans les semaines à venir.</p>;
  return (
    <ul class="korvel-troupe-lignes" aria-label={libelle}>
      {appels.map((a) => {
        const role = a.convoques.find((c) => c.membre_id === membre)?.role ?? '';
        return (
          <li key={a.id}>
            <span class="korvel-troupe-qui">
              {a.date} · {a.horaire}
            </span>
            <span class="korvel-troupe-role">
              {a.genre === 'repetition' ? 'Répétition' : 'Représentation'} « {a.titre} »{a.lieu ? ` · ${a.lieu}` : ''}
              {role === '' ? '' : ` · rôle : ${role}`}
            </span>
            {(conflits.get(a.id) ?? []).map((texte) => (
              <span key={texte} class="korvel-troupe-conflits">
                {texte}
              </span>
            ))}
          </li>
        );
      })}
    </ul>
  );
}
