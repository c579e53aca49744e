// The buttons that carry data out of and into this installation as files: encrypted backups, and
// sync packages until the team screen takes them over. Each writing action runs once at a time.
import { useMemo, useRef, useState } from 'preact/hooks';
import { uneALaFois } from '../../core/commun/une-a-la-fois';
import { texteErreur } from '../../core/commun/erreurs';
import { exporterSauvegarde, MESSAGE_ECHEC_SAUVEGARDE, restaurerSauvegarde } from '../../core/sauvegarde/sauvegarde';
import { MESSAGE_SAUVEGARDE_ILLISIBLE } from '../../core/sauvegarde/enveloppe';
import { exporterPaquet, importerPaquet, MESSAGE_PAQUET_INVALIDE } from '../../core/synchro/paquet';
import { lireStructure, type Structure } from '../../core/parametres/structure';
import { BoutonAction } from '../../kit/BoutonAction';
import { Icone } from '../../kit/Icone';
import { DialoguePhrase } from './DialoguePhrase';

interface ProprietesSauvegardesEtPaquets {
  utilisateur: string;
  signaler: (message: string) => void;
  // Records changed: the shell recounts and reloads what it shows.
  surDonnees?: () => void;
  // A restore replaced the organisation identity: the interface takes the stored one.
  surStructure: (structure: Structure) => void;
}

type Dialogue = { type: 'export' } | { type: 'restauration'; texte: string };

const FICHIERS_JSON = '.json,application/json';

function lireFichierChoisi(evenement: Event): Promise<string> | undefined {
  const champ = evenement.currentTarget as HTMLInputElement;
  const fichier = champ.files?.[0];
  champ.value = '';
  return fichier?.text();
}

export function SauvegardesEtPaquets({
  utilisateur,
  signaler,
  surDonnees,
  surStructure,
}: ProprietesSauvegardesEtPaquets) {
  const [dialogue, setDialogue] = useState<Dialogue>();
  const [paquetEnCours, setPaquetEnCours] = useState(false);
  const choixSauvegarde = useRef<HTMLInputElement>(null);
  const choixPaquet = useRef<HTMLInputElement>(null);

  const paquets = useMemo(
    () =>
      uneALaFois(async (operation: () => Promise<string>) => {
        try {
          signaler(await operation());
        } catch (erreur) {
          signaler(texteErreur(erreur));
        }
      }, setPaquetEnCours),
    [signaler],
  );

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
      <BoutonAction
        type="button"
        class="korvel-bouton"
        enCours={paquetEnCours}
        onClick={() => void paquets.lancer(async () => (await exporterPaquet()).message)}
      >
        <Icone nom="exporter" />
        Exporter paquet de synchronisation
      </BoutonAction>
      <BoutonAction
        type="button"
        class="korvel-bouton"
        enCours={paquetEnCours}
        onClick={() => choixPaquet.current?.click()}
      >
        <Icone nom="importer" />
        Importer paquet de synchronisation
      </BoutonAction>
      <input
        ref={choixSauvegarde}
        type="file"
        accept={FICHIERS_JSON}
        hidden
        aria-label="Fichier de sauvegarde à restaurer"
        onChange={(evenement) => {
          void lireFichierChoisi(evenement)?.then(
            (texte) => {
              setDialogue({ type: 'restauration', texte });
            },
            () => {
              signaler(MESSAGE_SAUVEGARDE_ILLISIBLE);
            },
          );
        }}
      />
      <input
        ref={choixPaquet}
        type="file"
        accept={FICHIERS_JSON}
        hidden
        aria-label="Paquet de synchronisation à importer"
        onChange={(evenement) => {
          const lecture = lireFichierChoisi(evenement);
          if (!lecture) return;
          void paquets.lancer(async () => {
            const texte = await lecture.catch(() => undefined);
            if (texte === undefined) return MESSAGE_PAQUET_INVALIDE;
            const resultat = await importerPaquet(texte, utilisateur);
            surDonnees?.();
            return resultat.message;
          });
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
