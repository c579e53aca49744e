// On a collaborator's phone, the Troupe screen opens with their own calls of the coming weeks, and
// lets them declare an unavailability: a change to their member record, queued offline like any
// other and shown to the owner with its reason. The member is the one named as the account.
import { useEffect, useState } from 'preact/hooks';
import { texteErreur } from '../../core/commun/erreurs';
import { tableDuModule } from '../../core/contrats/tables-modules';
import { validerDate } from '../../core/formatage/dates';
import { TABLE_MEMBRES } from '../../core/donnees/tables-donnees';
import type { ValeursChamps } from '../../core/modules/types';
import { erreurIndisponibilite, lireMembre, valeursAStocker } from '../../core/troupe/membres';
import { ChampDate } from '../../kit/champs/ChampDate';
import type { AccesTroupe } from '../../workspace/troupe/acces-troupe';
import { convocationsAVenir } from '../../workspace/troupe/saison';
import type { AppelSaison, TablesSaison } from '../../workspace/troupe/saison';

export function MesConvocations({
  acces,
  membre,
  aujourdhui,
  surEnregistre,
}: {
  acces: AccesTroupe;
  membre: ValeursChamps;
  /** "AAAA-MM-JJ". */
  aujourdhui: string;
  surEnregistre: (message: string) => void;
}) {
  const [appels, setAppels] = useState<readonly AppelSaison[]>();
  const [debut, setDebut] = useState('');
  const [fin, setFin] = useState('');
  const [raison, setRaison] = useState('');
  const [erreur, setErreur] = useState('');
  const [enCours, setEnCours] = useState(false);
  const lu = lireMembre(membre);
  useEffect(() => {
    let actif = true;
    Promise.all([
      acces.lire(tableDuModule('module1')),
      acces.lire(tableDuModule('module2')),
      acces.lire(tableDuModule('module3')),
      acces.lire(TABLE_MEMBRES),
    ]).then(
      ([pieces, repetitions, representations, membres]) => {
        const tables: TablesSaison = { pieces, repetitions, representations, membres };
        if (actif) setAppels(convocationsAVenir(tables, lu.id, aujourdhui));
      },
      (e: unknown) => {
        if (actif) setErreur(`Lecture des données impossible : ${texteErreur(e)}`);
      },
    );
    return () => {
      actif = false;
    };
  }, [acces, lu.id, aujourdhui]);
  const declarer = async () => {
    const periode = { debut: debut.trim(), fin: fin.trim() || debut.trim(), raison: raison.trim() };
    const refus = erreurIndisponibilite(periode);
    if (refus) {
      setErreur(refus);
      return;
    }
    setEnCours(true);
    const resultat = await acces.enregistrer(TABLE_MEMBRES, {
      ...membre,
      ...valeursAStocker({ ...lu, indisponibilites: [...lu.indisponibilites, periode] }),
    });
    setEnCours(false);
    if (!resultat.ok) {
      setErreur(resultat.message ?? 'Déclaration impossible.');
      return;
    }
    setDebut('');
    setFin('');
    setRaison('');
    setErreur('');
    surEnregistre(resultat.message ?? 'Indisponibilité déclarée : la direction la verra avec sa raison.');
  };
  return (
    <section class="korvel-troupe-section" aria-label="Mes convocations">
      <h2>Mes convocations · {lu.nom}</h2>
      {appels === undefined ? (
        <p class="korvel-troupe-vide">Chargement des convocations...</p>
      ) : appels.length === 0 ? (
        <p class="korvel-troupe-vide">Aucune convocation dans les semaines à venir.</p>
      ) : (
        <ul class="korvel-troupe-lignes" aria-label="Mes prochaines convocations">
          {appels.map((a) => (
            <li key={a.id}>
              <span class="korvel-troupe-qui">
                {a.date} · {a.horaire}
              </span>
              <span class="korvel-troupe-role">
                {a.genre === 'repetition' ? 'Répétition' : 'Représentation'} « {a.titre} »{a.lieu ? ` · ${a.lieu}` : ''}
                {rolePour(a, lu.id)}
              </span>
            </li>
          ))}
        </ul>
      )}
      <form
        class="korvel-troupe-ajout"
        aria-label="Déclarer une indisponibilité"
        onSubmit={(e) => {
          e.preventDefault();
          void declarer();
        }}
      >
        <ChampDate
          id="korvel-mon-indisponibilite-debut"
          libelle="Indisponible du"
          valeur={debut}
          obligatoire
          onChange={setDebut}
        />
        <ChampDate id="korvel-mon-indisponibilite-fin" libelle="au" valeur={fin} onChange={setFin} />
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
          disabled={enCours || !validerDate(debut).valide}
        >
          Déclarer une indisponibilité
        </button>
      </form>
      {erreur !== '' && <p class="korvel-troupe-erreur">{erreur}</p>}
    </section>
  );
}

function rolePour(appel: AppelSaison, membre: string): string {
  const role = appel.convoques.find((c) => c.membre_id === membre)?.role ?? '';
  return role === '' ? '' : ` · rôle : ${role}`;
}
