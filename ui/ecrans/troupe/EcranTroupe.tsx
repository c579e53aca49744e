// The troupe's members: a searchable list, each member's page and form, and their CSV. On a phone
// the same screen reads the tables last received and sends its changes to the main device.
import { useEffect, useMemo, useRef, useState } from 'preact/hooks';
import './troupe.css';
import type { PermissionsRole } from '../../core/comptes/roles';
import { texteErreur } from '../../core/commun/erreurs';
import { TABLE_MEMBRES } from '../../core/donnees/tables-donnees';
import { texteVersBase64 } from '../../core/hote/base64';
import { enregistrerFichier } from '../../core/hote/enregistrer-fichier';
import type { ValeursChamps } from '../../core/modules/types';
import { lireMembre, valeursAStocker, type ValeursMembre } from '../../core/troupe/membres';
import { ChoixFichierCache } from '../../kit/ChoixFichierCache';
import { Dialogue } from '../../kit/Dialogue';
import { useActionUnique } from '../../kit/useActionUnique';
import { LigneMessage } from '../../kit/LigneMessage';
import { suivreLecture } from '../../kit/lecture-suivie';
import { ACCEPTE_CSV, TYPE_MIME_CSV } from '../../workspace/csv/format-csv';
import { decoderCsv } from '../../workspace/csv/lecture-csv';
import type { Appareil } from '../../core/appareil/appareil';
import { normaliserRecherche } from '../../workspace/liste/recherche';
import { accesTroupe } from '../../workspace/troupe/acces-troupe';
import {
  membresDuCsv,
  messageImportMembres,
  nomFichierCsvMembres,
  texteCsvMembres,
} from '../../workspace/troupe/csv-membres';
import { FormulaireMembre } from './FormulaireMembre';
import { MesConvocations } from './MesConvocations';
import { ConvocationsMembre } from './ConvocationsMembre';
import { membreDuCompte } from '../../workspace/troupe/saison';
import { dateDuJour, validerDate } from '../../core/formatage/dates';

export interface ProprietesEcranTroupe {
  readonly utilisateur: string;
  readonly droits: PermissionsRole;
  /** The owner (or a manager) on the main device sees and writes the reasons of unavailabilities. */
  readonly voitRaisons: boolean;
  readonly appareil: Appareil;
  /** The account in use: on a phone, its member's own calls come first. */
  readonly compte: { readonly nom_complet?: string; readonly identifiant: string };
  /** The device's travel time between places, in minutes (on a phone, the main device's setting). */
  readonly tamponMinutes: number;
  readonly onDonneesModifiees: () => void;
}

type Vue = { type: 'liste' } | { type: 'fiche'; id: string } | { type: 'formulaire'; id?: string };

const NOUVEAU: ValeursMembre = { nom: '', telephone: '', fonctions: [], actif: true, indisponibilites: [] };

export function EcranTroupe({
  utilisateur,
  droits,
  voitRaisons,
  appareil,
  compte,
  tamponMinutes,
  onDonneesModifiees,
}: ProprietesEcranTroupe) {
  const acces = useMemo(() => accesTroupe(appareil, utilisateur), [appareil, utilisateur]);
  const [membres, setMembres] = useState<readonly ValeursChamps[]>();
  const [vue, setVue] = useState<Vue>({ type: 'liste' });
  const [recherche, setRecherche] = useState('');
  const [message, setMessage] = useState('');
  const [lecture, setLecture] = useState(0);
  const choixCsv = useRef<HTMLInputElement>(null);
  const [aSupprimer, setASupprimer] = useState<{ id: string; nom: string }>();

  // A phone's tables change when the main device's arrive: the list follows them.
  useEffect(
    () =>
      appareil.suivre(() => {
        setLecture((n) => n + 1);
      }),
    [appareil],
  );
  useEffect(
    () =>
      suivreLecture(acces.lire(TABLE_MEMBRES), setMembres, (erreur) => {
        setMembres([]);
        setMessage(`Lecture des données impossible : ${texteErreur(erreur)}`);
      }),
    [acces, lecture],
  );

  const relire = () => {
    setLecture((n) => n + 1);
    onDonneesModifiees();
  };
  const tries = useMemo(() => {
    const cherche = normaliserRecherche(recherche);
    return (membres ?? [])
      .map((m) => ({ brut: m, membre: lireMembre(m) }))
      .filter(({ membre }) =>
        normaliserRecherche([membre.nom, membre.telephone, ...membre.fonctions].join(' ')).includes(cherche),
      )
      .sort((a, b) => a.membre.nom.localeCompare(b.membre.nom, 'fr'));
  }, [membres, recherche]);
  const brutDe = (id: string) => membres?.find((m) => m['id'] === id);

  // One write at a time (a save, an import): a second activation while one runs is dropped.
  const enregistrement = useActionUnique(async (membre: ValeursMembre, id: string | undefined) => {
    const stocke = id ? brutDe(id) : undefined;
    const resultat = await acces.enregistrer(TABLE_MEMBRES, {
      ...stocke,
      ...valeursAStocker({ ...membre, ...(id ? { id } : {}) }),
    });
    setMessage(
      resultat.message ?? (resultat.ok ? `Membre « ${membre.nom} » enregistré.` : 'Enregistrement impossible.'),
    );
    if (resultat.ok) {
      const nouvelId = resultat.record?.['id'];
      setVue(typeof nouvelId === 'string' ? { type: 'fiche', id: nouvelId } : { type: 'liste' });
      relire();
    }
  });
  const suppression = useActionUnique(async (id: string) => {
    const resultat = await acces.supprimer(TABLE_MEMBRES, id);
    setMessage(resultat.message ?? (resultat.ok ? 'Membre supprimé.' : 'Suppression impossible.'));
    if (resultat.ok) {
      setVue({ type: 'liste' });
      relire();
    }
  });
  const exporter = async () => {
    const resultat = await enregistrerFichier({
      nomFichier: nomFichierCsvMembres(),
      typeMime: TYPE_MIME_CSV,
      contenuBase64: texteVersBase64(texteCsvMembres(membres ?? [])),
      ouvrirApres: false,
    });
    setMessage(resultat.ok ? `${membres?.length ?? 0} membre(s) exporté(s). ${resultat.message}` : resultat.message);
  };
  const importation = useActionUnique(async (fichier: File) => {
    const texte = decoderCsv(await fichier.arrayBuffer());
    if (texte === undefined) {
      setMessage("Impossible de lire ce fichier CSV. Vérifiez l'encodage UTF-8 et les colonnes.");
      return;
    }
    const { lignes, refus } = membresDuCsv(texte);
    if (lignes.length === 0 && refus.length === 0) {
      setMessage('Le fichier CSV ne contient aucune donnée à importer.');
      return;
    }
    try {
      const { enregistrees } = await acces.enregistrerPlusieurs(TABLE_MEMBRES, lignes);
      setMessage(messageImportMembres(enregistrees, refus));
    } catch (erreur) {
      setMessage(`Import impossible : ${texteErreur(erreur)}`);
    } finally {
      relire();
    }
  });
  const enCours = enregistrement.enCours || importation.enCours;

  const jour = validerDate(dateDuJour());
  const jourIso = jour.valide ? jour.iso : undefined;
  const moi = vue.type === 'liste' && acces.distant && membres ? membreDuCompte(membres, compte) : undefined;
  const mesConvocations =
    moi && jourIso ? (
      <MesConvocations
        acces={acces}
        membre={moi}
        aujourdhui={jourIso}
        tamponMinutes={tamponMinutes}
        surEnregistre={(texte) => {
          setMessage(texte);
          relire();
        }}
      />
    ) : undefined;
  // On a collaborator's device the screen opens on their own calls: the list's buttons come after
  // them, not above in the header.
  const actionsListe = (
    <div class="korvel-troupe-actions">
      {droits.peutEcrire && (
        <button
          type="button"
          class="korvel-bouton korvel-bouton-principal"
          onClick={() => {
            setVue({ type: 'formulaire' });
          }}
        >
          Nouveau membre
        </button>
      )}
      <button
        type="button"
        class="korvel-bouton"
        disabled={!membres || membres.length === 0}
        onClick={() => void exporter()}
      >
        Exporter CSV
      </button>
      {droits.peutEcrire && (
        <button
          type="button"
          class="korvel-bouton"
          disabled={enCours}
          onClick={() => {
            choixCsv.current?.click();
          }}
        >
          Importer CSV
        </button>
      )}
      <ChoixFichierCache
        choix={choixCsv}
        accept={ACCEPTE_CSV}
        aria-label="Fichier CSV des membres"
        surFichier={(fichier) => {
          importation.lancer(fichier);
        }}
      />
    </div>
  );
  const corps = () => {
    if (membres === undefined) return <p class="korvel-troupe-vide">Chargement des données locales...</p>;
    if (vue.type === 'formulaire') {
      const stocke = vue.id ? brutDe(vue.id) : undefined;
      return (
        <FormulaireMembre
          key={vue.id ?? 'nouveau'}
          initial={stocke ? lireMembre(stocke) : NOUVEAU}
          voitRaisons={voitRaisons}
          enCours={enCours}
          enregistrer={(membre) => {
            enregistrement.lancer(membre, vue.id);
          }}
          annuler={() => {
            setVue(vue.id ? { type: 'fiche', id: vue.id } : { type: 'liste' });
          }}
        />
      );
    }
    if (vue.type === 'fiche') {
      const stocke = brutDe(vue.id);
      if (!stocke) return <p class="korvel-troupe-vide">Ce membre n'existe plus.</p>;
      const membre = lireMembre(stocke);
      return (
        <article class="korvel-troupe-fiche" aria-label={`Membre ${membre.nom}`}>
          <h2 class="korvel-troupe-nom">{membre.nom}</h2>
          <dl class="korvel-troupe-details">
            <dt>Téléphone</dt>
            <dd>{membre.telephone || '—'}</dd>
            <dt>Fonctions</dt>
            <dd>{membre.fonctions.join(', ') || '—'}</dd>
            <dt>Statut</dt>
            <dd>{membre.actif ? 'Actif' : 'Inactif'}</dd>
            <dt>Indisponibilités</dt>
            <dd>
              {membre.indisponibilites.length === 0 ? (
                'Aucune'
              ) : (
                <ul class="korvel-troupe-liste-periodes">
                  {membre.indisponibilites.map((p, rang) => (
                    <li key={rang}>
                      {p.debut === p.fin ? `Le ${p.debut}` : `Du ${p.debut} au ${p.fin}`}
                      {voitRaisons && p.raison !== '' ? ` — ${p.raison}` : ''}
                    </li>
                  ))}
                </ul>
              )}
            </dd>
          </dl>
          {jourIso && (
            <ConvocationsMembre
              acces={acces}
              membre={vue.id}
              aujourdhui={jourIso}
              relecture={membres}
              tamponMinutes={tamponMinutes}
            />
          )}
          <div class="korvel-troupe-actions">
            <button
              type="button"
              class="korvel-bouton"
              onClick={() => {
                setVue({ type: 'liste' });
              }}
            >
              Retour à la liste
            </button>
            {droits.peutEcrire && (
              <button
                type="button"
                class="korvel-bouton korvel-bouton-principal"
                onClick={() => {
                  setVue({ type: 'formulaire', id: vue.id });
                }}
              >
                Modifier
              </button>
            )}
            {droits.peutSupprimer && (
              <button
                type="button"
                class="korvel-bouton korvel-bouton-danger"
                onClick={() => {
                  setASupprimer({ id: vue.id, nom: membre.nom });
                }}
              >
                Supprimer
              </button>
            )}
          </div>
        </article>
      );
    }
    return (
      <>
        {mesConvocations}
        {acces.distant && !moi && (
          <p class="korvel-troupe-vide">
            Aucun membre de la troupe ne porte le nom de votre compte : la direction peut l'ajouter dans « Troupe ».
          </p>
        )}
        {acces.distant && actionsListe}
        <input
          type="search"
          class="korvel-troupe-recherche"
          aria-label="Rechercher un membre"
          placeholder="Rechercher (nom, téléphone, fonction)"
          value={recherche}
          onInput={(e) => {
            setRecherche(e.currentTarget.value);
          }}
        />
        {tries.length === 0 ? (
          <p class="korvel-troupe-vide">
            {membres.length === 0
              ? 'Aucun membre enregistré. Ajoutez les membres de la troupe.'
              : 'Aucun membre trouvé.'}
          </p>
        ) : (
          <ul class="korvel-troupe-membres" aria-label="Membres de la troupe">
            {tries.map(({ membre }) => (
              <li key={membre.id}>
                <button
                  type="button"
                  class="korvel-troupe-membre"
                  data-inactif={membre.actif ? undefined : 'true'}
                  onClick={() => {
                    setVue({ type: 'fiche', id: membre.id });
                  }}
                >
                  <strong>{membre.nom}</strong>
                  <span>{membre.fonctions.join(', ') || 'Fonction non précisée'}</span>
                  <span>{membre.telephone}</span>
                  {!membre.actif && <span class="korvel-troupe-badge">Inactif</span>}
                </button>
              </li>
            ))}
          </ul>
        )}
      </>
    );
  };

  return (
    <section class="korvel-troupe" aria-label="Troupe" aria-busy={membres === undefined ? 'true' : undefined}>
      <header class="korvel-troupe-entete">
        <h1 class="korvel-troupe-titre">Troupe</h1>
        {vue.type === 'liste' && !acces.distant && actionsListe}
      </header>
      <LigneMessage
        message={message}
        onFermer={() => {
          setMessage('');
        }}
      />
      {corps()}
      {aSupprimer && (
        <Dialogue
          titre="Supprimer ce membre ?"
          onAnnuler={() => {
            setASupprimer(undefined);
          }}
          actions={
            <>
              <button
                type="button"
                class="korvel-bouton"
                onClick={() => {
                  setASupprimer(undefined);
                }}
              >
                Annuler
              </button>
              <button
                type="button"
                class="korvel-bouton korvel-bouton-danger"
                onClick={() => {
                  setASupprimer(undefined);
                  suppression.lancer(aSupprimer.id);
                }}
              >
                Supprimer
              </button>
            </>
          }
        >
          <p>Le membre « {aSupprimer.nom} » sera retiré de la troupe et des convocations.</p>
        </Dialogue>
      )}
    </section>
  );
}
