// The encrypted backups: export under a passphrase, and restore from a chosen file. Sync packages
// are the team screen's.
import { useRef, useState } from 'preact/hooks';
import { exporterSauvegarde, MESSAGE_ECHEC_SAUVEGARDE, restaurerSauvegarde } from '../../core/sauvegarde/sauvegarde';
import { MESSAGE_SAUVEGARDE_ILLISIBLE } from '../../core/sauvegarde/enveloppe';
import { lireStructure, type Structure } from '../../core/parametres/structure';
import { ChoixFichierCache } from '../../kit/ChoixFichierCache';
import { Icone } from '../../kit/Icone';
import { DialoguePhrase } from './DialoguePhrase';

interface ProprietesSauvegardes {
  utilisateur: string;
  signaler: (message: string) => void;
  // Records changed: the shell recounts and reloads what it shows.
  surDonnees?: () => void;
  // A restore replaced the organisation identity: the interface takes the stored one.
  surStructure: (structure: Structure) => void;
}

type Dialogue = { type: 'export' } | { type: 'restauration'; texte: string };

export function Sauvegardes({ utilisateur, signaler, surDonnees, surStructure }: ProprietesSauvegardes) {
  const [dialogue, setDialogue] = useState<Dialogue>();
  const choixSauvegarde = useRef<HTMLInputElement>(null);

  const fermer = (message: string) => {
    setDialogue(undefined);
    signaler(message);
  };

  return (
    <>
      <button
        type="button"
        class="korvel-bouton"
        onClick={() => {
          setDialogue({ type: 'export' });
        }}
      >
        <Icone nom="cadenas" />
        Exporter sauvegarde AES-256-GCM
      </button>
      <button type="button" class="korvel-bouton" onClick={() => choixSauvegarde.current?.click()}>
        <Icone nom="importer" />
        Restaurer sauvegarde
      </button>
      <ChoixFichierCache
        choix={choixSauvegarde}
        accept=".json,application/json"
        aria-label="Fichier de sauvegarde à restaurer"
        surFichier={(fichier) => {
          fichier.text().then(
            (texte) => {
              setDialogue({ type: 'restauration', texte });
            },
            () => {
              signaler(MESSAGE_SAUVEGARDE_ILLISIBLE);
            },
          );
        }}
      />
      {dialogue?.type === 'export' && (
        <DialoguePhrase
          titre="Exporter une sauvegarde chiffrée"
          bouton="Chiffrer et enregistrer"
          messageEchec={MESSAGE_ECHEC_SAUVEGARDE}
          action={async (phrase, signalerEtape) => (await exporterSauvegarde(phrase, signalerEtape)).message}
          surFin={fermer}
          surAnnuler={() => {
            setDialogue(undefined);
          }}
        />
      )}
      {dialogue?.type === 'restauration' && (
        <DialoguePhrase
          titre="Restaurer une sauvegarde chiffrée"
          bouton="Déchiffrer et restaurer"
          messageEchec={MESSAGE_SAUVEGARDE_ILLISIBLE}
          action={async (phrase, signalerEtape) => {
            const message = await restaurerSauvegarde(dialogue.texte, phrase, utilisateur, signalerEtape);
            surDonnees?.();
            surStructure(await lireStructure());
            return message;
          }}
          surFin={fermer}
          surAnnuler={() => {
            setDialogue(undefined);
          }}
        />
      )}
    </>
  );
}
