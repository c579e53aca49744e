// A play's cast: who plays which role. Names are kept with the cast so that documents and other
// devices show them; the members table, when it knows the member, gives the current name.
import { useState } from 'preact/hooks';
import type { ValeursMembre } from '../../core/troupe/membres';
import type { Role } from '../../workspace/troupe/convocations';
import { BoutonRetirer } from './BoutonRetirer';
import { ChoixMembre } from './ChoixMembre';

export interface ProprietesSectionDistribution {
  readonly distribution: readonly Role[];
  readonly membres: readonly (ValeursMembre & { id: string })[];
  readonly peutEcrire: boolean;
  readonly enCours: boolean;
  readonly changer: (distribution: readonly Role[]) => void;
}

export function SectionDistribution({
  distribution,
  membres,
  peutEcrire,
  enCours,
  changer,
}: ProprietesSectionDistribution) {
  const [choisi, setChoisi] = useState('');
  const [role, setRole] = useState('');
  const nomDe = (r: Role) => membres.find((m) => m.id === r.membre_id)?.nom ?? r.nom;
  const distribues = new Set(distribution.map((r) => r.membre_id));
  const disponibles = membres.filter((m) => m.actif && !distribues.has(m.id));
  return (
    <section class="korvel-troupe-section" aria-label="Distribution">
      <h3>Distribution</h3>
      {distribution.length === 0 ? (
        <p class="korvel-troupe-vide">Aucun membre distribué dans cette pièce.</p>
      ) : (
        <ul class="korvel-troupe-lignes">
          {distribution.map((r) => (
            <li key={r.membre_id}>
              <span class="korvel-troupe-qui">{nomDe(r)}</span>
              <span class="korvel-troupe-role">{r.role || 'Rôle à préciser'}</span>
              {peutEcrire && (
                <BoutonRetirer
                  libelle={`Retirer ${nomDe(r)} de la distribution`}
                  desactive={enCours}
                  retirer={() => {
                    changer(distribution.filter((autre) => autre.membre_id !== r.membre_id));
                  }}
                />
              )}
            </li>
          ))}
        </ul>
      )}
      {peutEcrire && (
        <form
          class="korvel-troupe-ajout"
          onSubmit={(e) => {
            e.preventDefault();
            const membre = membres.find((m) => m.id === choisi);
            if (!membre) return;
            changer([...distribution, { membre_id: membre.id, nom: membre.nom, role: role.trim() }]);
            setChoisi('');
            setRole('');
          }}
        >
          <ChoixMembre libelle="Membre" valeur={choisi} membres={disponibles} choisir={setChoisi} />
          <label class="korvel-troupe-champ">
            <span>Rôle</span>
            <input
              value={role}
              placeholder="ex. Mama Nzinga"
              onInput={(e) => {
                setRole(e.currentTarget.value);
              }}
            />
          </label>
          <button type="submit" class="korvel-bouton" disabled={choisi === '' || enCours}>
            Ajouter à la distribution
          </button>
        </form>
      )}
    </section>
  );
}
