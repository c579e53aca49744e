// "Créer une série" on the rehearsals' list: the series asked for, every clash of the whole series
// listed before anything is saved, then all its sessions saved in one batch (one journal entry each).
// The figures every rehearsal requires are asked too: the play's latest rehearsal proposes them,
// shown and named, since a block of work on a play usually calls the same cast at the same cost;
// a play never rehearsed leaves them empty, and the series is refused until they are typed.
import type { ComponentType } from 'preact';
import { useEffect, useMemo, useState } from 'preact/hooks';
import './troupe.css';
import type { Appareil } from '../../core/appareil/appareil';
import { texteErreur } from '../../core/commun/erreurs';
import { definitionRepetitions } from '../../core/modules/repetitions';
import { BoutonAction } from '../../kit/BoutonAction';
import { Dialogue } from '../../kit/Dialogue';
import { useActionUnique } from '../../kit/useActionUnique';
import { ChampDate } from '../../kit/champs/ChampDate';
import { ChampNombre } from '../../kit/champs/ChampNombre';
import { accesTroupe } from '../../workspace/troupe/acces-troupe';
import { tablesSaison } from '../../workspace/troupe/avertissements-personnes';
import type { ProprietesActionsListe } from '../../workspace/troupe/complement-fiche';
import {
  conflitsSerie,
  demandeAvecModele,
  erreursSerie,
  JOURS_SEMAINE,
  libelleChiffre,
  modeleSerie,
  seancesSerie,
  type ChiffreSerie,
  type ConflitsSeance,
  type DemandeSerie,
} from '../../workspace/troupe/serie';
import type { TablesSaison } from '../../workspace/troupe/saison';

const ETAPES = definitionRepetitions.champs.find((c) => c.cle === 'etape_travail')?.options ?? [];
// Monday first, as the agenda's weeks.
const ORDRE_JOURS = [1, 2, 3, 4, 5, 6, 0];

const DEMANDE_VIDE: DemandeSerie = {
  piece: '',
  lieu: '',
  etape: ETAPES[0] ?? '',
  jours: [],
  du: '',
  au: '',
  heureDebut: '',
  heureFin: '',
  artistes: '',
  frais: '',
};
const TYPES_CHIFFRES = { artistes: 'entier', frais: 'montant' } as const;

export function creerActionSerie(appareil: Appareil, utilisateur: string): ComponentType<ProprietesActionsListe> {
  const acces = accesTroupe(appareil, utilisateur);
  return function ActionSerie({ config, peutEcrire, tamponMinutes, surEnregistre }: ProprietesActionsListe) {
    const [ouverte, setOuverte] = useState(false);
    if (config.id !== 'module2' || !peutEcrire) return null;
    return (
      <>
        <button
          type="button"
          class="korvel-bouton"
          onClick={() => {
            setOuverte(true);
          }}
        >
          Créer une série
        </button>
        {ouverte && (
          <DialogueSerie
            enregistrer={async (seances) => {
              const { enregistrees, message } = await acces.enregistrerPlusieurs(config.table, seances);
              surEnregistre(message ?? `Série créée : ${String(enregistrees)} répétition(s) enregistrée(s).`);
              setOuverte(false);
            }}
            lireTables={() => tablesSaison(appareil, tamponMinutes)}
            tamponMinutes={tamponMinutes}
            fermer={() => {
              setOuverte(false);
            }}
          />
        )}
      </>
    );
  };
}

function DialogueSerie({
  enregistrer,
  lireTables,
  tamponMinutes,
  fermer,
}: {
  enregistrer: (seances: ReturnType<typeof seancesSerie>) => Promise<void>;
  lireTables: () => Promise<TablesSaison>;
  tamponMinutes: number;
  fermer: () => void;
}) {
  const [demande, setDemande] = useState(DEMANDE_VIDE);
  const [tables, setTables] = useState<TablesSaison>();
  // The figures the user typed: the others follow the play's latest rehearsal.
  const [saisis, setSaisis] = useState<ReadonlySet<ChiffreSerie>>(new Set());
  const [verifiee, setVerifiee] = useState<{ demande: DemandeSerie; seances: ReturnType<typeof seancesSerie> }>();
  const [erreur, setErreur] = useState('');
  const modele = tables ? modeleSerie(demande.piece, tables.repetitions) : undefined;
  const complete = demandeAvecModele(demande, modele, saisis);
  // The batch is saved once: a second click while it is written is dropped.
  const sauvegarde = useActionUnique(async () => {
    try {
      await enregistrer(seancesSerie(complete));
    } catch (e) {
      setErreur(`Enregistrement impossible : ${texteErreur(e)}`);
    }
  });
  useEffect(() => {
    lireTables().then(setTables, (e: unknown) => {
      setErreur(`Lecture des données impossible : ${texteErreur(e)}`);
    });
  }, [lireTables]);
  const changer = (autres: Partial<DemandeSerie>) => {
    setDemande((d) => ({ ...d, ...autres }));
    setVerifiee(undefined);
  };
  const erreurs = erreursSerie(complete);
  const seances = erreurs.length === 0 ? seancesSerie(complete) : [];
  const verifier = () => {
    if (tables && erreurs.length === 0) setVerifiee({ demande: complete, seances });
  };
  // Worked out again when the main device's travel time changes while the listing is shown.
  const conflits = useMemo<readonly ConflitsSeance[] | undefined>(
    () => (verifiee && tables ? conflitsSerie(verifiee.seances, { ...tables, tamponMinutes }) : undefined),
    [verifiee, tables, tamponMinutes],
  );
  const chiffre = (cle: ChiffreSerie) => (
    <label class="korvel-troupe-champ">
      <span>{libelleChiffre(cle)}</span>
      <ChampNombre
        id={`korvel-serie-${cle}`}
        type={TYPES_CHIFFRES[cle]}
        valeur={complete[cle]}
        obligatoire
        onChange={(valeur) => {
          setSaisis((avant) => new Set([...avant, cle]));
          changer({ [cle]: valeur });
        }}
      />
    </label>
  );
  const proposes = modele !== undefined && (!saisis.has('artistes') || !saisis.has('frais'));
  const texte = (cle: 'piece' | 'lieu' | 'heureDebut' | 'heureFin', libelle: string, indication?: string) => (
    <label class="korvel-troupe-champ">
      <span>{libelle}</span>
      <input
        value={demande[cle]}
        placeholder={indication}
        onInput={(e) => {
          changer({ [cle]: e.currentTarget.value });
        }}
      />
    </label>
  );
  return (
    <Dialogue
      titre="Créer une série de répétitions"
      onAnnuler={fermer}
      actions={
        <>
          <button type="button" class="korvel-bouton" onClick={fermer}>
            Annuler
          </button>
          {verifiee === undefined ? (
            <button
              type="button"
              class="korvel-bouton korvel-bouton-principal"
              disabled={erreurs.length > 0 || !tables}
              onClick={verifier}
            >
              Vérifier les conflits
            </button>
          ) : (
            <BoutonAction
              type="button"
              class="korvel-bouton korvel-bouton-principal"
              enCours={sauvegarde.enCours}
              onClick={() => {
                sauvegarde.lancer();
              }}
            >
              Enregistrer les {seances.length} répétitions
            </BoutonAction>
          )}
        </>
      }
    >
      <div class="korvel-troupe-formulaire korvel-troupe-serie">
        {texte('piece', 'Spectacle répété')}
        {texte('lieu', 'Lieu / Espace')}
        <label class="korvel-troupe-champ">
          <span>Étape de création</span>
          <select
            value={demande.etape}
            onChange={(e) => {
              changer({ etape: e.currentTarget.value });
            }}
          >
            {ETAPES.map((etape) => (
              <option key={etape}>{etape}</option>
            ))}
          </select>
        </label>
        <fieldset class="korvel-troupe-fonctions">
          <legend>Jours de la semaine</legend>
          {ORDRE_JOURS.map((jour) => (
            <label key={jour} class="korvel-troupe-case">
              <input
                type="checkbox"
                checked={demande.jours.includes(jour)}
                onChange={(e) => {
                  const coche = e.currentTarget.checked;
                  changer({ jours: coche ? [...demande.jours, jour] : demande.jours.filter((j) => j !== jour) });
                }}
              />
              {JOURS_SEMAINE[jour]}
            </label>
          ))}
        </fieldset>
        <div class="korvel-troupe-periode">
          {(
            [
              ['du', 'Du'],
              ['au', "Jusqu'au"],
            ] as const
          ).map(([borne, libelle]) => (
            <ChampDate
              key={borne}
              libelleVisible
              id={`korvel-serie-${borne}`}
              libelle={libelle}
              valeur={demande[borne]}
              obligatoire
              onChange={(date) => {
                changer({ [borne]: date });
              }}
            />
          ))}
          {texte('heureDebut', 'Heure de convocation', 'heure à confirmer')}
          {texte('heureFin', 'Heure de fin', 'heure à confirmer')}
        </div>
        <div class="korvel-troupe-periode">
          {chiffre('artistes')}
          {chiffre('frais')}
          {proposes && (
            <p class="korvel-troupe-indication">
              Chiffres repris de la dernière répétition de ce spectacle ({modele.code} du {modele.date}).
            </p>
          )}
        </div>
        {erreurs.length > 0 && (
          <ul class="korvel-troupe-erreur" aria-label="À compléter">
            {erreurs.map((e) => (
              <li key={e}>{e}</li>
            ))}
          </ul>
        )}
        {erreurs.length === 0 && <p>{seances.length} répétition(s) seront créées.</p>}
        {conflits &&
          (conflits.length === 0 ? (
            <p role="status">Aucun conflit de lieu ni de personne sur toute la série.</p>
          ) : (
            <ul class="korvel-troupe-conflits" aria-label="Conflits de la série">
              {conflits.map((c) => (
                <li key={c.date}>
                  <strong>{c.date}</strong> : {c.messages.join(' ')}
                </li>
              ))}
            </ul>
          ))}
        {erreur !== '' && <p class="korvel-troupe-erreur">{erreur}</p>}
      </div>
    </Dialogue>
  );
}
