// On a collaborator's phone, the Troupe screen opens with their own calls of the coming weeks, and
// lets them declare an unavailability: a change to their member record, queued offline like any
// other and shown to the owner with its reason. The member is the one named as the account.
import { useMemo, useState } from 'preact/hooks';
import { validerDate } from '../../core/formatage/dates';
import { TABLE_MEMBRES } from '../../core/donnees/tables-donnees';
import type { ValeursChamps } from '../../core/modules/types';
import { erreurIndisponibilite, lireMembre, valeursAStocker } from '../../core/troupe/membres';
import { ChampDate } from '../../kit/champs/ChampDate';
import { useActionUnique } from '../../kit/useActionUnique';
import type { AccesTroupe } from '../../workspace/troupe/acces-troupe';
import { analyserSaison, conflitsDuMembre, convocationsAVenir } from '../../workspace/troupe/saison';
import { ListeConvocations } from './ListeConvocations';
import { useSaison } from './useSaison';

export function MesConvocations({
  acces,
  membre,
  aujourdhui,
  tamponMinutes,
  surEnregistre,
}: {
  acces: AccesTroupe;
  membre: ValeursChamps;
  /** "AAAA-MM-JJ". */
  aujourdhui: string;
  tamponMinutes: number;
  surEnregistre: (message: string) => void;
}) {
  const [debut, setDebut] = useState('');
  const [fin, setFin] = useState('');
  const [raison, setRaison] = useState('');
  const [erreur, setErreur] = useState('');
  const lu = lireMembre(membre);
  const { tables, erreur: erreurLecture } = useSaison(acces, membre, tamponMinutes);
  const saison = useMemo(() => (tables ? analyserSaison(tables) : undefined), [tables]);
  // One declaration at a time: a second tap while the first is sent is dropped.
  const declaration = useActionUnique(async () => {
    const periode = { debut: debut.trim(), fin: fin.trim() || debut.trim(), raison: raison.trim() };
    const refus = erreurIndisponibilite(periode);
    if (refus) {
      setErreur(refus);
      return;
    }
    const resultat = await acces.enregistrer(TABLE_MEMBRES, {
      ...membre,
      ...valeursAStocker({ ...lu, indisponibilites: [...lu.indisponibilites, periode] }),
    });
    if (!resultat.ok) {
      setErreur(resultat.message ?? 'Déclaration impossible.');
      return;
    }
    setDebut('');
    setFin('');
    setRaison('');
    setErreur('');
    surEnregistre(resultat.message ?? 'Indisponibilité déclarée : la direction la verra avec sa raison.');
  });
  return (
    <section class="korvel-troupe-section" aria-label="Mes convocations">
      <h2>Mes convocations · {lu.nom}</h2>
      {tables && saison ? (
        <ListeConvocations
          appels={convocationsAVenir(tables, lu.id, aujourdhui)}
          membre={lu.id}
          conflits={conflitsDuMembre(saison, lu.id)}
          libelle="Mes prochaines convocations"
        />
      ) : (
        <p class="korvel-troupe-vide">{erreurLecture || 'Chargement des convocations...'}</p>
      )}
      <form
        class="korvel-troupe-ajout"
        aria-label="Déclarer une indisponibilité"
        onSubmit={(e) => {
          e.preventDefault();
          declaration.lancer();
        }}
      >
        <ChampDate
          libelleVisible
          id="korvel-mon-indisponibilite-debut"
          libelle="Indisponible du"
          valeur={debut}
          obligatoire
          onChange={setDebut}
        />
        <ChampDate libelleVisible id="korvel-mon-indisponibilite-fin" libelle="Au" valeur={fin} onChange={setFin} />
        <label class="korvel-troupe-champ">
          <span>Raison (vue de la direction seulement)</span>
          <input
            value={raison}
            onInput={(e) => {
              setRaison(e.currentTarget.value);
            }}
          />
        </label>
        <button
          type="submit"
          class="korvel-bouton korvel-bouton-principal"
          disabled={declaration.enCours || !validerDate(debut).valide}
        >
          Déclarer une indisponibilité
        </button>
      </form>
      {erreur !== '' && <p class="korvel-troupe-erreur">{erreur}</p>}
    </section>
  );
}
