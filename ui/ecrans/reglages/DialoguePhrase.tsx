// The pass phrase dialog of the encrypted backup, for export and restore alike. It stays open
// with the error's text when the action fails, and says which step runs while it works: the key
// derivation alone takes about a second on an old laptop.
import { useMemo, useState } from 'preact/hooks';
import { uneALaFois } from '../../core/commun/une-a-la-fois';
import { texteErreur } from '../../core/commun/erreurs';
import { refusPhrase, type EtapeChiffrement } from '../../core/sauvegarde/enveloppe';
import { BoutonAction } from '../../kit/BoutonAction';
import { Dialogue } from '../../kit/Dialogue';

export interface ProprietesDialoguePhrase {
  titre: string;
  bouton: string;
  // What the action does with the phrase; it reports its steps and returns the message for the
  // settings screen. A thrown error keeps the dialog open with its text (or `messageEchec`).
  action: (phrase: string, signaler: (etape: EtapeChiffrement) => void) => Promise<string>;
  messageEchec: string;
  surFin: (message: string) => void;
  surAnnuler: () => void;
}

const TEXTES_ETAPES: Record<EtapeChiffrement, string> = {
  derivation: 'Dérivation de la clé (PBKDF2 600 000 itérations)…',
  chiffrement: 'Chiffrement ou déchiffrement des données…',
  ecriture: 'Écriture en cours…',
};

export function DialoguePhrase({ titre, bouton, action, messageEchec, surFin, surAnnuler }: ProprietesDialoguePhrase) {
  const [phrase, setPhrase] = useState('');
  const [erreur, setErreur] = useState('');
  const [etape, setEtape] = useState<EtapeChiffrement>();
  const [enCours, setEnCours] = useState(false);
  const lancer = useMemo(
    () =>
      uneALaFois(async (saisie: string) => {
        const refus = refusPhrase(saisie);
        if (refus) {
          setErreur(refus);
          return;
        }
        setErreur('');
        try {
          surFin(await action(saisie, setEtape));
        } catch (e) {
          setErreur(texteErreur(e) || messageEchec);
        } finally {
          setEtape(undefined);
        }
      }, setEnCours),
    [action, messageEchec, surFin],
  );
  return (
    <Dialogue
      titre={titre}
      libelleAccessible="Sauvegarde chiffrée AES-256-GCM"
      onAnnuler={() => {
        if (!enCours) surAnnuler();
      }}
      actions={
        <>
          <button type="button" class="korvel-bouton" disabled={enCours} onClick={surAnnuler}>
            Annuler
          </button>
          <BoutonAction
            type="submit"
            form="korvel-formulaire-phrase"
            class="korvel-bouton korvel-bouton-principal"
            enCours={enCours}
          >
            {bouton}
          </BoutonAction>
        </>
      }
    >
      <form
        id="korvel-formulaire-phrase"
        class="korvel-formulaire-phrase"
        onSubmit={(evenement) => {
          evenement.preventDefault();
          void lancer.lancer(phrase);
        }}
      >
        <p>Chiffrement local AES-256-GCM (PBKDF2 600 000 itérations). Conservez soigneusement cette phrase secrète.</p>
        <label>
          Phrase secrète *
          <input
            class="korvel-page-saisie"
            type="password"
            autoComplete="off"
            placeholder="6 caractères minimum"
            value={phrase}
            disabled={enCours}
            onInput={(evenement) => {
              setPhrase(evenement.currentTarget.value);
            }}
          />
        </label>
        {etape && (
          <p class="korvel-phrase-progression" role="status">
            <span class="korvel-rouet" aria-hidden="true" /> {TEXTES_ETAPES[etape]}
          </p>
        )}
        {erreur && (
          <p class="korvel-phrase-erreur" role="alert">
            {erreur}
          </p>
        )}
      </form>
    </Dialogue>
  );
}
