// The list of journal entries, newest first, each with a button that copies its whole hash.
import { useEffect, useRef, useState } from 'preact/hooks';
import { copierTexte } from '../../core/hote/presse-papiers';
import type { EntreeJournal } from '../../core/journal/entree-journal';
import { CARACTERES_EMPREINTE_ECRAN, horodatageAffiche } from '../../core/journal/presentation-journal';
import { Icone } from '../../kit/Icone';

// How long "Copié" stays in place of the copy icon.
export const DUREE_CONFIRMATION_COPIE_MS = 1800;

const COLONNES = ['Horodatage UTC', 'Utilisateur', 'Action', 'Cible', 'Empreinte'] as const;

function BoutonEmpreinte({ empreinte }: { empreinte: string }) {
  const [etat, setEtat] = useState<'repos' | 'copie' | 'echec'>('repos');
  const minuterie = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  useEffect(
    () => () => {
      clearTimeout(minuterie.current);
    },
    [],
  );

  const copier = async () => {
    const reussi = await copierTexte(empreinte);
    setEtat(reussi ? 'copie' : 'echec');
    clearTimeout(minuterie.current);
    minuterie.current = setTimeout(() => {
      setEtat('repos');
    }, DUREE_CONFIRMATION_COPIE_MS);
  };

  return (
    <button
      type="button"
      class="korvel-empreinte"
      title={`Copier l'empreinte intégrale : ${empreinte}`}
      onClick={() => void copier()}
    >
      <code>{empreinte.slice(0, CARACTERES_EMPREINTE_ECRAN)}</code>
      {etat === 'repos' && <Icone nom="copier" />}
      {etat === 'copie' && <span class="korvel-empreinte-etat">Copié</span>}
      {etat === 'echec' && <span class="korvel-empreinte-etat">Copie impossible</span>}
    </button>
  );
}

export function TableJournal({ entrees }: { entrees: readonly EntreeJournal[] | undefined }) {
  if (!entrees) return <p class="korvel-page-doux">Lecture du journal…</p>;
  if (entrees.length === 0) return <p class="korvel-page-doux">Le journal ne contient encore aucune opération.</p>;
  return (
    <div class="korvel-journal-cadre">
      <table class="korvel-journal-table">
        <thead>
          <tr>
            {COLONNES.map((colonne) => (
              <th key={colonne} scope="col">
                {colonne}
              </th>
            ))}
          </tr>
        </thead>
        <tbody>
          {entrees.map((entree) => (
            <tr key={entree.id}>
              <td data-libelle={COLONNES[0]}>{horodatageAffiche(entree.horodatage)}</td>
              <td data-libelle={COLONNES[1]}>{entree.utilisateur}</td>
              <td data-libelle={COLONNES[2]}>{entree.action}</td>
              <td data-libelle={COLONNES[3]} class="korvel-journal-cible">
                {entree.cible}
              </td>
              <td data-libelle={COLONNES[4]}>
                <BoutonEmpreinte empreinte={entree.hash_courant} />
              </td>
            </tr>
          ))}
        </tbody>
      </table>
    </div>
  );
}
