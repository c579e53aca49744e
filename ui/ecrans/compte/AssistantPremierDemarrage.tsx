// The first-run wizard: the owner's identifier and PIN, then the organisation's identity. Every
// change but the PIN goes to the draft at once, so a window closed half-way loses no typing.
import './compte.css';
import type { Ref, RefObject } from 'preact';
import { useLayoutEffect, useRef, useState } from 'preact/hooks';
import {
  ecrireBrouillonAssistant,
  effacerBrouillonAssistant,
  lireBrouillonAssistant,
  MESSAGE_IDENTIFIANT_OBLIGATOIRE,
  refusAssistant,
  structureDepuisAssistant,
  type BrouillonAssistant,
} from '../../core/comptes/assistant';
import { texteErreur } from '../../core/commun/erreurs';
import type { Compte } from '../../core/comptes/compte';
import { creerProprietaire } from '../../core/comptes/proprietaire';
import { libellePays, pays } from '../../core/parametres/pays';
import { ChampPin } from './ChampPin';

export interface ProprietesAssistant {
  readonly nomApplication: string;
  // Opens the owner's session and the dashboard; the draft is removed once it has returned.
  readonly surCompteCree: (compte: Compte) => Promise<void> | void;
  readonly deriver?: (secret: string, selHex: string) => Promise<string>;
}

type ChampTexte = Exclude<keyof BrouillonAssistant, 'etape'>;

const CHAMPS_STRUCTURE: readonly { champ: ChampTexte; id: string; libelle: string }[] = [
  { champ: 'nomStructure', id: 'korvel-assistant-structure', libelle: 'Nom de votre structure' },
  { champ: 'villeSignature', id: 'korvel-assistant-ville', libelle: 'Ville de signature' },
  { champ: 'signataireNom', id: 'korvel-assistant-signataire', libelle: 'Nom complet du signataire' },
  { champ: 'signataireFonction', id: 'korvel-assistant-fonction', libelle: 'Fonction du signataire' },
];

interface ProprietesChamp {
  readonly id: string;
  readonly libelle: string;
  readonly valeur: string;
  readonly inactif: boolean;
  readonly surSaisie: (valeur: string) => void;
  readonly champ?: Ref<HTMLInputElement>;
}

function ChampTexteAssistant(p: ProprietesChamp) {
  return (
    <>
      <label class="korvel-compte-libelle" for={p.id}>
        {p.libelle}
      </label>
      <input
        id={p.id}
        ref={p.champ}
        class="korvel-compte-champ"
        type="text"
        value={p.valeur}
        readOnly={p.inactif}
        onInput={(evenement) => {
          p.surSaisie(evenement.currentTarget.value);
        }}
      />
    </>
  );
}

export function AssistantPremierDemarrage(p: ProprietesAssistant) {
  const [brouillon, setBrouillon] = useState(() => lireBrouillonAssistant());
  const [pin, setPin] = useState('');
  const [message, setMessage] = useState('');
  const [creation, setCreation] = useState(false);
  const champIdentifiant = useRef<HTMLInputElement>(null);
  const champPin = useRef<HTMLInputElement>(null);
  // The field a refusal points at takes the focus as the refusal is drawn, before the page handles
  // any other input. A frame later, on a busy machine, it would pull the focus from wherever the
  // user has gone meanwhile, and the letters typed there would land in the PIN, which drops them.
  // A new object at each refusal, so that a second identical one focuses again.
  const [aCorriger, setACorriger] = useState<{ readonly champ: RefObject<HTMLInputElement> }>();
  useLayoutEffect(() => {
    aCorriger?.champ.current?.focus();
  }, [aCorriger]);

  const modifier = (changement: Partial<BrouillonAssistant>) => {
    const suivant = { ...brouillon, ...changement };
    setBrouillon(suivant);
    ecrireBrouillonAssistant(suivant);
  };
  const saisie = (champ: ChampTexte) => (valeur: string) => {
    modifier({ [champ]: valeur });
  };

  const creer = async () => {
    if (creation) return;
    const refus = refusAssistant(brouillon, pin);
    if (refus !== undefined) {
      setMessage(refus);
      // Both checks concern the first step: show the field to correct.
      if (brouillon.etape !== 1) modifier({ etape: 1 });
      setACorriger({ champ: refus === MESSAGE_IDENTIFIANT_OBLIGATOIRE ? champIdentifiant : champPin });
      return;
    }
    setMessage('');
    setCreation(true);
    try {
      const compte = await creerProprietaire(
        brouillon.identifiant,
        pin,
        structureDepuisAssistant(brouillon),
        p.deriver,
      );
      await p.surCompteCree(compte);
      effacerBrouillonAssistant();
    } catch (erreur) {
      setMessage(`Création impossible : ${texteErreur(erreur)}`);
      setCreation(false);
    }
  };

  const etape1 = brouillon.etape === 1;
  return (
    <main class="korvel-ecran-compte">
      <form
        class="korvel-carte-compte korvel-carte-assistant"
        aria-busy={creation}
        onSubmit={(evenement) => {
          evenement.preventDefault();
          void creer();
        }}
      >
        <div class="korvel-carte-compte-tete">
          <img class="korvel-compte-icone" src="/icon-192.png" alt="" width={56} height={56} />
          <h1 class="korvel-compte-titre">{p.nomApplication}</h1>
          <p class="korvel-compte-sous-titre">Initialisation de l'appareil maître</p>
          <ol class="korvel-etapes-assistant" aria-label="Étapes">
            <li aria-current={etape1 ? 'step' : undefined}>Compte</li>
            <li aria-current={etape1 ? undefined : 'step'}>Structure</li>
          </ol>
        </div>

        {etape1 ? (
          <>
            <ChampTexteAssistant
              id="korvel-assistant-identifiant"
              libelle="Identifiant du Propriétaire *"
              champ={champIdentifiant}
              valeur={brouillon.identifiant}
              inactif={creation}
              surSaisie={saisie('identifiant')}
            />
            <label class="korvel-compte-libelle" for="korvel-assistant-pin">
              Code PIN personnel (6 chiffres) *
            </label>
            <ChampPin
              id="korvel-assistant-pin"
              champ={champPin}
              valeur={pin}
              lectureSeule={creation}
              surChangement={setPin}
            />
            <label class="korvel-compte-libelle" for="korvel-assistant-pays">
              {/* The mark of a required field never goes alone onto a line of its own. */}
              Pays et devise (CFA / RDC hors <span class="korvel-insecable">ligne) *</span>
            </label>
            <select
              id="korvel-assistant-pays"
              class="korvel-compte-champ"
              value={brouillon.paysCode}
              disabled={creation}
              onChange={(evenement) => {
                modifier({ paysCode: evenement.currentTarget.value });
              }}
            >
              {pays.map((entree) => (
                <option key={entree.code} value={entree.code}>
                  {libellePays(entree)}
                </option>
              ))}
            </select>
          </>
        ) : (
          CHAMPS_STRUCTURE.map(({ champ, id, libelle }) => (
            <ChampTexteAssistant
              key={champ}
              id={id}
              libelle={libelle}
              valeur={brouillon[champ]}
              inactif={creation}
              surSaisie={saisie(champ)}
            />
          ))
        )}

        {message !== '' && (
          <p class="korvel-compte-message" role="alert">
            {message}
          </p>
        )}
        {creation && (
          <p class="korvel-statut-pin" role="status">
            <span class="korvel-roue" aria-hidden="true" />
            Création sécurisée du compte…
          </p>
        )}

        <div class="korvel-compte-actions">
          <button
            type="button"
            class="korvel-compte-bouton"
            disabled={creation}
            onClick={() => {
              setMessage('');
              modifier({ etape: etape1 ? 2 : 1 });
            }}
          >
            {etape1 ? 'Configurer ma structure' : 'Précédent'}
          </button>
          <button type="submit" class="korvel-compte-bouton korvel-compte-bouton-principal" disabled={creation}>
            Créer le compte et démarrer
          </button>
        </div>
      </form>
    </main>
  );
}
