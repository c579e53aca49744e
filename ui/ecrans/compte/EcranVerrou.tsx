// The PIN lock screen: who unlocks, the PIN with its dots, status line and keypad, and the check.
// While a check runs nothing is taken in, so only one derivation runs at a time; the derivation
// itself never holds the page's thread, so the keypad stays drawn and the spinner turns.
import './compte.css';
import type { ComponentChildren } from 'preact';
import { useRef, useState } from 'preact/hooks';
import { texteErreur } from '../../core/commun/erreurs';
import { comptesActifsOrdonnes, libelleCompte, type Compte } from '../../core/comptes/compte';
import { verifierDeverrouillage, type Deriveur } from '../../core/comptes/deverrouillage';
import { estPinValide, LONGUEUR_PIN, nettoyerPin } from '../../core/comptes/secrets';
import { ChampPin } from './ChampPin';
import { ClavierPin } from './ClavierPin';
import { statutPin } from './statut-pin';

export const RAISON_PAR_DEFAUT = 'Session verrouillée — Déverrouillage local par PIN';

export interface ProprietesEcranVerrou {
  readonly comptes: readonly Compte[];
  readonly raison: string;
  // The application's name, fitted to one line by whoever frames the screen.
  readonly titre: ComponentChildren;
  readonly surDeverrouillage: (compte: Compte) => Promise<void> | void;
  readonly deriver?: Deriveur;
}

function PointsPin({ nombre, erreur }: { nombre: number; erreur: boolean }) {
  return (
    <div class="korvel-points-pin" data-erreur={erreur} aria-hidden="true">
      {Array.from({ length: LONGUEUR_PIN }, (_, rang) => (
        <span key={rang} class={rang < nombre ? 'korvel-point-pin korvel-point-pin-plein' : 'korvel-point-pin'} />
      ))}
    </div>
  );
}

export function EcranVerrou(p: ProprietesEcranVerrou) {
  const actifs = comptesActifsOrdonnes(p.comptes);
  const [identifiant, setIdentifiant] = useState(() => actifs[0]?.identifiant ?? '');
  const [pin, setPin] = useState('');
  const [verification, setVerification] = useState(false);
  const [erreur, setErreur] = useState(false);
  const [message, setMessage] = useState('');
  const champPin = useRef<HTMLInputElement>(null);

  const changerPin = (suivant: string) => {
    if (verification) return;
    setPin(suivant);
    setErreur(false);
    setMessage('');
  };

  const verifier = async () => {
    if (verification) return;
    setVerification(true);
    setMessage('');
    try {
      const resultat = await verifierDeverrouillage(p.comptes, identifiant, pin, p.deriver);
      if (resultat.ok) {
        await p.surDeverrouillage(resultat.compte);
        return;
      }
      setMessage(resultat.message);
      if (resultat.pinErrone) {
        setErreur(true);
        setPin('');
      }
    } catch (erreurCalcul) {
      setMessage(`Vérification impossible : ${texteErreur(erreurCalcul)}`);
    } finally {
      setVerification(false);
    }
    champPin.current?.focus();
  };

  const lancerVerification = () => {
    void verifier();
  };

  // Digits typed while the focus is on a keypad key (or nowhere) still go to the PIN.
  const surTouche = (evenement: KeyboardEvent) => {
    const cible = evenement.target;
    if (cible instanceof HTMLInputElement || cible instanceof HTMLSelectElement) return;
    if (/^[0-9]$/.test(evenement.key)) {
      evenement.preventDefault();
      changerPin(nettoyerPin(pin + evenement.key));
    } else if (evenement.key === 'Backspace') {
      evenement.preventDefault();
      changerPin(pin.slice(0, -1));
    }
  };

  return (
    <main class="korvel-ecran-compte">
      <form
        class="korvel-carte-compte korvel-carte-verrou"
        aria-busy={verification}
        onKeyDown={surTouche}
        onSubmit={(evenement) => {
          evenement.preventDefault();
          lancerVerification();
        }}
      >
        <div class="korvel-carte-compte-tete">
          <img class="korvel-compte-icone" src="/icon-192.png" alt="" width={56} height={56} />
          {p.titre}
          <p class="korvel-compte-sous-titre">{p.raison || RAISON_PAR_DEFAUT}</p>
        </div>

        <label class="korvel-compte-libelle" for="korvel-verrou-compte">
          Compte *
        </label>
        {actifs.length > 1 ? (
          <select
            id="korvel-verrou-compte"
            class="korvel-compte-champ"
            value={identifiant}
            disabled={verification}
            onChange={(evenement) => {
              setIdentifiant(evenement.currentTarget.value);
            }}
          >
            {actifs.map((compte) => (
              <option key={compte.id} value={compte.identifiant}>
                {libelleCompte(compte)}
              </option>
            ))}
          </select>
        ) : (
          <input
            id="korvel-verrou-compte"
            class="korvel-compte-champ"
            type="text"
            autoComplete="username"
            autoCapitalize="off"
            spellcheck={false}
            value={identifiant}
            readOnly={verification}
            onInput={(evenement) => {
              setIdentifiant(evenement.currentTarget.value);
            }}
          />
        )}

        <label class="korvel-compte-libelle" for="korvel-verrou-pin">
          Code PIN (6 chiffres) *
        </label>
        <ChampPin
          id="korvel-verrou-pin"
          champ={champPin}
          valeur={pin}
          lectureSeule={verification}
          erreur={erreur}
          decritPar="korvel-verrou-statut"
          autoFocus
          surChangement={changerPin}
        />
        <PointsPin nombre={pin.length} erreur={erreur} />
        <p id="korvel-verrou-statut" class="korvel-statut-pin" data-erreur={erreur} aria-live="polite">
          {verification && <span class="korvel-roue" aria-hidden="true" />}
          {statutPin(pin.length, verification, erreur)}
        </p>

        <ClavierPin
          inactif={verification}
          okPossible={estPinValide(pin)}
          surChiffre={(chiffre) => {
            changerPin(nettoyerPin(pin + chiffre));
          }}
          surEffacer={() => {
            changerPin(pin.slice(0, -1));
          }}
          surOk={lancerVerification}
        />

        {message !== '' && (
          <p class="korvel-compte-message" role="alert">
            {message}
          </p>
        )}

        <button type="submit" class="korvel-compte-bouton korvel-compte-bouton-principal" disabled={verification}>
          {verification && <span class="korvel-roue" aria-hidden="true" />}
          {verification ? 'Vérification...' : "Déverrouiller l'application"}
        </button>
      </form>
    </main>
  );
}
