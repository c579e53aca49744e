// The two drawings of a month: the grid (Monday first) and the phone's day-by-day list. A day
// shows a few entries and a button for the rest, so that a crowded month stays quick to draw. Cells
// and entries are keyed by their place: another month updates the same nodes instead of new ones.
import { useState } from 'preact/hooks';
import { fondBadgeStatut } from '../../core/formatage/statuts';
import { LIBELLES_GENRE, type EntreeAgenda } from '../../workspace/agenda/entrees';
import { NOMS_MOIS } from '../../kit/champs/calendrier';
import { NOMS_JOURS, nomJour, semainesDuMois, titreMois, type Mois } from '../../workspace/agenda/mois';
import type { JourAgenda } from '../../workspace/agenda/mois-agenda';

interface ProprietesVue {
  readonly mois: Mois;
  readonly jours: readonly JourAgenda[];
  readonly aujourdhui: string;
  readonly ouvrir: (entree: EntreeAgenda) => void;
  /** Opens the call sheet of a day that holds a rehearsal or a performance. */
  readonly feuille: (iso: string) => void;
}

const VISIBLES_GRILLE = 3;
const VISIBLES_LISTE = 8;
export const TEXTE_CONFLIT = 'Conflit de lieux';
export const TEXTE_CONFLIT_PERSONNES = 'Conflit de personnes';

function BoutonEntree({ entree, ouvrir, avecLieu }: { entree: EntreeAgenda; ouvrir: () => void; avecLieu: boolean }) {
  const intitule = `${LIBELLES_GENRE[entree.genre]} — ${entree.titre}`;
  const complement = entree.lieu === '' ? entree.detail : entree.lieu;
  return (
    <button
      type="button"
      class="korvel-agenda-entree"
      data-genre={entree.genre}
      data-reportee={entree.reportee ? 'oui' : undefined}
      style={{ '--korvel-couleur-statut': fondBadgeStatut(entree.statut) }}
      title={[intitule, complement, entree.statut].filter((t) => t !== '').join(' · ')}
      onClick={ouvrir}
    >
      <span class="korvel-agenda-pastille" aria-hidden="true" />
      <span class="korvel-agenda-entree-texte">
        {entree.titre || LIBELLES_GENRE[entree.genre]}
        {avecLieu && complement !== '' && <span class="korvel-agenda-entree-lieu">{complement}</span>}
      </span>
      {avecLieu && entree.statut !== '' && <span class="korvel-agenda-entree-statut">{entree.statut}</span>}
    </button>
  );
}

function EntreesJour({
  jour,
  visibles,
  ouvrir,
  avecLieu,
}: {
  jour: JourAgenda;
  visibles: number;
  ouvrir: (entree: EntreeAgenda) => void;
  avecLieu: boolean;
}) {
  // The day (and its number of entries) shown whole: another month or another count of entries in
  // the same place of the grid starts folded again.
  const cle = `${jour.iso}-${String(jour.entrees.length)}`;
  const [toutPour, setToutPour] = useState<string>();
  const montrees = toutPour === cle ? jour.entrees : jour.entrees.slice(0, visibles);
  const reste = jour.entrees.length - montrees.length;
  return (
    <>
      {montrees.map((entree, rang) => (
        <BoutonEntree
          key={rang}
          entree={entree}
          avecLieu={avecLieu}
          ouvrir={() => {
            ouvrir(entree);
          }}
        />
      ))}
      {reste > 0 && (
        <button
          type="button"
          class="korvel-bouton-lien korvel-agenda-plus"
          onClick={() => {
            setToutPour(cle);
          }}
        >
          + {reste} autre(s)
        </button>
      )}
    </>
  );
}

function MarqueConflit() {
  return (
    <span class="korvel-agenda-conflit" title="La troupe est attendue à deux lieux ce jour-là.">
      ⚠ {TEXTE_CONFLIT}
    </span>
  );
}

function MarquesTroupe({ jour, feuille }: { jour: JourAgenda } & Pick<ProprietesVue, 'feuille'>) {
  const seances = jour.entrees.some((e) => e.genre !== 'paiement');
  return (
    <>
      {jour.personnes.length > 0 && (
        <span class="korvel-agenda-conflit" data-personnes="oui" title={jour.personnes.join('\n')}>
          ⚠ {TEXTE_CONFLIT_PERSONNES}
        </span>
      )}
      {seances && (
        <button
          type="button"
          class="korvel-bouton-lien korvel-agenda-feuille"
          aria-label={`Feuille de service du ${jour.iso.split('-').reverse().join('/')}`}
          onClick={() => {
            feuille(jour.iso);
          }}
        >
          Feuille de service
        </button>
      )}
    </>
  );
}

export function GrilleMois({ mois, jours, aujourdhui, ouvrir, feuille }: ProprietesVue) {
  return (
    <table class="korvel-agenda-grille" aria-label={`Calendrier ${titreMois(mois)}`}>
      <thead>
        <tr>
          {NOMS_JOURS.map((nom) => (
            <th key={nom} scope="col" abbr={nom}>
              <span class="korvel-agenda-jour-long">{nom}</span>
              <span class="korvel-agenda-jour-court" aria-hidden="true">
                {nom.slice(0, 3)}
              </span>
            </th>
          ))}
        </tr>
      </thead>
      <tbody>
        {semainesDuMois(mois).map((semaine, rang) => (
          <tr key={rang}>
            {semaine.map((numero, colonne) => {
              const jour = numero === undefined ? undefined : jours[numero - 1];
              if (!jour) return <td key={colonne} class="korvel-agenda-hors-mois" />;
              const estAujourdhui = jour.iso === aujourdhui;
              return (
                <td
                  key={colonne}
                  data-jour={jour.iso}
                  data-conflit={jour.conflit ? 'oui' : undefined}
                  data-conflit-personnes={jour.personnes.length > 0 ? 'oui' : undefined}
                  aria-current={estAujourdhui ? 'date' : undefined}
                  class={estAujourdhui ? 'korvel-agenda-aujourdhui' : undefined}
                >
                  <div class="korvel-agenda-case">
                    <span class="korvel-agenda-numero">{jour.jour}</span>
                    {jour.conflit && <MarqueConflit />}
                    <MarquesTroupe jour={jour} feuille={feuille} />
                    <EntreesJour jour={jour} visibles={VISIBLES_GRILLE} ouvrir={ouvrir} avecLieu={false} />
                  </div>
                </td>
              );
            })}
          </tr>
        ))}
      </tbody>
    </table>
  );
}

export function ListeJours({ mois, jours, aujourdhui, ouvrir, feuille }: ProprietesVue) {
  const occupes = jours.filter((j) => j.entrees.length > 0 || j.iso === aujourdhui);
  if (occupes.every((j) => j.entrees.length === 0)) {
    return <p class="korvel-agenda-vide">Aucun engagement en {titreMois(mois)}.</p>;
  }
  return (
    <ol class="korvel-agenda-liste">
      {occupes.map((jour) => (
        <li
          key={jour.iso}
          data-jour={jour.iso}
          data-conflit={jour.conflit ? 'oui' : undefined}
          data-conflit-personnes={jour.personnes.length > 0 ? 'oui' : undefined}
          aria-current={jour.iso === aujourdhui ? 'date' : undefined}
          class={jour.iso === aujourdhui ? 'korvel-agenda-aujourdhui' : undefined}
        >
          <h3 class="korvel-agenda-liste-jour">
            {nomJour(mois, jour.jour)} {jour.jour} {NOMS_MOIS[mois.mois - 1]?.toLowerCase()}
            {jour.iso === aujourdhui && <span class="korvel-agenda-puce-aujourdhui">Aujourd'hui</span>}
          </h3>
          {jour.conflit && <MarqueConflit />}
          <MarquesTroupe jour={jour} feuille={feuille} />
          {jour.entrees.length === 0 ? (
            <p class="korvel-agenda-rien">Rien de prévu.</p>
          ) : (
            <EntreesJour jour={jour} visibles={VISIBLES_LISTE} ouvrir={ouvrir} avecLieu />
          )}
        </li>
      ))}
    </ol>
  );
}
