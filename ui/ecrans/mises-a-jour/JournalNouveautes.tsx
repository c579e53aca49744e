// The release notes card: the filter tabs and one collapsible block per version that has changes
// under the chosen filter.
import { useState } from 'preact/hooks';
import {
  blocsJournal,
  categoriesJournal,
  idTestFiltre,
  libellePoints,
  type CategorieChangement,
  type FiltreJournal,
} from '../../updates/journal-nouveautes';
import { Onglets } from '../../kit/Onglets';

const COULEUR_CATEGORIE: Readonly<Record<CategorieChangement, string>> = {
  Nouveautés: 'vert',
  Améliorations: 'neutre',
  Corrections: 'orange',
};

const ONGLETS = categoriesJournal.map((filtre) => ({ id: filtre, libelle: filtre, idTest: idTestFiltre(filtre) }));

export function JournalNouveautes({ versionInstallee }: { versionInstallee: string }) {
  const [filtre, setFiltre] = useState<FiltreJournal>('Tout');
  return (
    <section class="korvel-carte korvel-journal-maj" aria-labelledby="korvel-titre-journal-maj">
      <div class="korvel-journal-maj-entete">
        <h2 id="korvel-titre-journal-maj">Journal des nouveautés (consultable sans Internet)</h2>
        <Onglets
          libelle="Filtrer le journal des modifications"
          onglets={ONGLETS}
          actif={filtre}
          onChoisir={(id) => {
            setFiltre(categoriesJournal.find((c) => c === id) ?? 'Tout');
          }}
        />
      </div>
      {blocsJournal(filtre, versionInstallee).map((bloc) => (
        <details
          key={bloc.version}
          class="korvel-bloc-version"
          data-testid={`bloc-version-${bloc.version}`}
          open={bloc.actuelle}
        >
          <summary>
            <span>
              Version {bloc.version} — {bloc.date}
              {bloc.actuelle && ' (Version actuelle)'}
            </span>
            <span class="korvel-badge-maj" data-couleur={bloc.actuelle ? 'vert' : 'gris'}>
              {libellePoints(bloc.changements.length)}
            </span>
          </summary>
          <p class="korvel-bloc-version-resume">{bloc.resume}</p>
          <ul>
            {bloc.changements.map((changement) => (
              <li key={changement.texte}>
                <span class="korvel-badge-maj" data-couleur={COULEUR_CATEGORIE[changement.categorie]}>
                  {changement.categorie}
                </span>
                {changement.texte}
              </li>
            ))}
          </ul>
        </details>
      ))}
    </section>
  );
}
