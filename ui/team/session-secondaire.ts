// The working session of a secondary device: the token, the signed-in account, the tables last
// received from the main device (with the unsent changes laid over them), and the operations that
// read, send, queue and settle changes. The shell subscribes to its state; the screens only call it.
import { nouvelUuid } from '../core/donnees/uuid';
import { structureDepuis, structureParDefaut, type Structure } from '../core/parametres/structure';
import { fileConflits as fileConflitsPage, type FileConflits } from '../core/synchro/file-conflits';
import type { ConflitSync } from '../core/synchro/fusion';
import { messageResolution, versionOuUn, type ChoixConflit } from '../core/synchro/resolution';
import type { Enregistrement } from '../core/donnees/types';
import type { MutationExterne, ResultatMutationExterne } from '../core/appareil/appareil-secondaire';
import * as client from './client-wifi';
import {
  ajouterFileHorsLigne,
  appliquerMutations,
  ecrireFileHorsLigne,
  lireFileHorsLigne,
  tablesAvecFile,
  retirerDeLaFile,
  type MutationWifi,
  type TablesAffichees,
} from './file-hors-ligne';

export interface CompteWifi {
  readonly id: string;
  readonly identifiant: string;
  readonly nom_complet: string;
  readonly role: string;
}

export interface EtatSecondaire {
  readonly jeton: string;
  readonly compte: CompteWifi | undefined;
  readonly tables: TablesAffichees;
  readonly connecte: boolean;
  readonly file: readonly MutationWifi[];
  // Shown by the login screen: why the last session ended, or why it could not be resumed.
  readonly message: string;
  readonly structure: Structure;
}

export const MESSAGE_HORS_LIGNE_BROUILLON =
  'Hors ligne : opération mise en brouillon local et sera synchronisée au retour du Wi-Fi.';
export const MESSAGE_CONFLIT_WIFI = 'Conflit de version détecté (HTTP 409) : choisissez la version à conserver.';
export const MESSAGE_DECONNEXION_UTILISATEUR = "Vous avez été déconnecté de l'équipe.";
export const MESSAGE_INACTIVITE = "Session Wi-Fi expirée après 5 minutes d'inactivité.";
export const MESSAGE_ARRIERE_PLAN = "Session Wi-Fi fermée après 5 minutes d'inactivité.";

export type Client = Pick<typeof client, 'lireSnapshotWifi' | 'envoyerMutation' | 'deconnexionWifi' | 'oublierJeton'>;

export interface DependancesSession {
  readonly client?: Client;
  readonly conflits?: FileConflits;
  readonly maintenant?: () => Date;
}

const estObjet = (valeur: unknown): valeur is Record<string, unknown> =>
  typeof valeur === 'object' && valeur !== null && !Array.isArray(valeur);

const texte = (valeur: unknown): string => (typeof valeur === 'string' ? valeur : '');
const texteOu = (valeur: unknown, defaut: string): string =>
  typeof valeur === 'string' && valeur !== '' ? valeur : defaut;

// The account as the server answers it, salt and keys already removed there.
export function compteDepuis(valeur: unknown): CompteWifi | undefined {
  if (!estObjet(valeur)) return undefined;
  const identifiant = texte(valeur['identifiant']);
  return {
    id: texte(valeur['id']),
    identifiant,
    nom_complet: texteOu(valeur['nom_complet'], identifiant),
    role: texteOu(valeur['role'], 'lecteur'),
  };
}

export interface SessionSecondaire {
  readonly etat: () => EtatSecondaire;
  readonly abonner: (ecouteur: (etat: EtatSecondaire) => void) => () => void;
  // Start-up: resumes the session this tab still holds, if the server still knows it.
  readonly reprendre: () => Promise<void>;
  // After the login screen's success: the answer of the login route.
  readonly ouvrir: (jeton: string, reponse: Readonly<Record<string, unknown>>) => Promise<void>;
  readonly rafraichir: () => Promise<void>;
  readonly muter: (mutation: MutationExterne) => Promise<ResultatMutationExterne>;
  readonly viderFile: () => Promise<void>;
  // The 4-second tick: the queue first, else a refresh; skipped while an exchange is running.
  readonly battement: () => Promise<void>;
  readonly resoudreConflit: (conflit: ConflitSync, choix: ChoixConflit) => Promise<string>;
  // `serveur`: tell the server the session ends (the user's action, inactivity), rather than only
  // forgetting a token the server already refused.
  readonly terminer: (message: string, serveur: boolean) => Promise<void>;
}

export function creerSessionSecondaire(dependances: DependancesSession = {}): SessionSecondaire {
  const appels = dependances.client ?? client;
  const conflits = dependances.conflits ?? fileConflitsPage;
  const maintenant = dependances.maintenant ?? (() => new Date());
  let etat: EtatSecondaire = {
    jeton: '',
    compte: undefined,
    tables: {},
    connecte: true,
    file: lireFileHorsLigne(),
    message: '',
    structure: structureParDefaut,
  };
  const ecouteurs = new Set<(etat: EtatSecondaire) => void>();
  const changer = (modification: Partial<EtatSecondaire>) => {
    etat = { ...etat, ...modification };
    for (const ecouteur of ecouteurs) ecouteur(etat);
  };
  let echangeEnCours = false;

  const terminer = async (message: string, serveur: boolean) => {
    const { jeton } = etat;
    if (serveur && jeton !== '') await appels.deconnexionWifi(jeton);
    else appels.oublierJeton();
    changer({ jeton: '', compte: undefined, tables: {}, message });
  };

  // Lays a snapshot answer over the page: structure, account, and the tables with the unsent changes laid over them.
  const appliquerSnapshot = (reponse: Readonly<Record<string, unknown>>) => {
    const modification: { -readonly [C in keyof EtatSecondaire]?: EtatSecondaire[C] } = { connecte: true };
    if (estObjet(reponse['structure'])) modification.structure = structureDepuis(reponse['structure']);
    const compte = compteDepuis(reponse['compte']);
    if (compte) modification.compte = compte;
    if (estObjet(reponse['tables'])) {
      const file = lireFileHorsLigne();
      modification.file = file;
      modification.tables = tablesAvecFile(reponse['tables'], file);
    }
    changer(modification);
  };

  const rafraichir = async () => {
    const { jeton } = etat;
    if (jeton === '') return;
    const reponse = await appels.lireSnapshotWifi(jeton);
    if (jeton !== etat.jeton) return;
    if (reponse.revoque === true) {
      await terminer(texteOu(reponse.erreur, 'Votre session a été révoquée ou a expiré.'), false);
      return;
    }
    if (reponse.ok !== true) {
      changer({ connecte: false });
      return;
    }
    appliquerSnapshot(reponse);
  };

  const signalerConflit = (mutation: MutationWifi, current: unknown) => {
    if (!estObjet(current) || !mutation.record) return;
    conflits.ajouter([
      {
        id: texte(mutation.record['id']),
        table: mutation.table,
        local: mutation.record as Enregistrement,
        distant: current as Enregistrement,
        source: 'wifi',
      },
    ]);
  };

  const muter = async (mutation: MutationExterne): Promise<ResultatMutationExterne> => {
    const { jeton } = etat;
    if (jeton === '') return { ok: false, message: 'Session Wi-Fi non active.' };
    const record = mutation.type === 'upsert' ? mutation.record : undefined;
    const requete: MutationWifi = {
      op_uuid: texteOu(record?.['op_uuid'], '') || nouvelUuid(),
      type: mutation.type,
      table: mutation.table,
      record,
      id: mutation.type === 'delete' ? mutation.id : undefined,
      base_version: mutation.type === 'upsert' ? mutation.base_version : undefined,
      cree_le: maintenant().toISOString(),
    };
    const reponse = await appels.envoyerMutation(jeton, requete);
    if (reponse.revoque === true) {
      const erreur = texteOu(reponse.erreur, 'Session révoquée ou expirée par le Propriétaire.');
      await terminer(erreur, false);
      return { ok: false, erreur };
    }
    if (reponse.horsLigne === true) {
      const file = ajouterFileHorsLigne(requete);
      changer({ connecte: false, file, tables: appliquerMutations(etat.tables, [requete]) });
      return { ok: true, horsLigne: true, ...(record ? { record } : {}), message: MESSAGE_HORS_LIGNE_BROUILLON };
    }
    if (reponse.conflit === true && reponse.current !== undefined && record) {
      signalerConflit(requete, reponse.current);
      return { ok: false, conflit: true, message: MESSAGE_CONFLIT_WIFI };
    }
    if (reponse.ok === true) {
      changer({ connecte: true });
      await rafraichir();
      const stocke = estObjet(reponse.record) ? reponse.record : record;
      return { ok: true, ...(stocke ? { record: stocke } : {}) };
    }
    return { ok: false, erreur: texteOu(reponse.erreur, "Action refusée par l'appareil maître.") };
  };

  const viderFile = async () => {
    const { jeton } = etat;
    const file = lireFileHorsLigne();
    if (jeton === '' || file.length === 0) return;
    // Only the answered requests leave the queue: one queued meanwhile by a save stays.
    const traitees = new Set<string>();
    let horsLigne = false;
    for (const requete of file) {
      const reponse = await appels.envoyerMutation(jeton, requete);
      if (reponse.revoque === true) {
        await terminer(texteOu(reponse.erreur, 'Session révoquée ou expirée.'), false);
        return;
      }
      if (reponse.horsLigne === true) {
        horsLigne = true;
        break;
      }
      if (reponse.conflit === true) signalerConflit(requete, reponse.current);
      traitees.add(requete.op_uuid);
    }
    const restante = lireFileHorsLigne().filter((m) => !traitees.has(m.op_uuid));
    ecrireFileHorsLigne(restante);
    changer(horsLigne ? { file: restante, connecte: false } : { file: restante });
    if (!horsLigne) await rafraichir();
  };

  const unEchange = async (travail: () => Promise<void>) => {
    if (echangeEnCours) return;
    echangeEnCours = true;
    try {
      await travail();
    } finally {
      echangeEnCours = false;
    }
  };

  return {
    etat: () => etat,
    abonner: (ecouteur) => {
      ecouteurs.add(ecouteur);
      return () => ecouteurs.delete(ecouteur);
    },
    reprendre: async () => {
      const jeton = client.jetonStocke();
      if (jeton === '') return;
      const reponse = await appels.lireSnapshotWifi(jeton);
      if (reponse.ok === true && compteDepuis(reponse['compte'])) {
        etat = { ...etat, jeton };
        appliquerSnapshot(reponse);
        return;
      }
      appels.oublierJeton();
      changer({ message: texte(reponse.erreur) });
    },
    ouvrir: async (jeton, reponse) => {
      changer({
        jeton,
        compte: compteDepuis(reponse['compte']),
        structure: structureDepuis(reponse['structure']),
        message: '',
        connecte: true,
      });
      await rafraichir();
    },
    rafraichir: () => unEchange(rafraichir),
    muter,
    viderFile: () => unEchange(viderFile),
    battement: () => unEchange(() => (lireFileHorsLigne().length > 0 ? viderFile() : rafraichir())),
    resoudreConflit: async (conflit, choix) => {
      const { jeton } = etat;
      if (choix === 'local' && jeton !== '') {
        // The answer is not examined: the refresh below shows whatever the main device kept.
        await appels.envoyerMutation(
          jeton,
          {
            op_uuid: nouvelUuid(),
            type: 'upsert',
            table: conflit.table,
            record: conflit.local,
            base_version: versionOuUn(conflit.distant),
            cree_le: maintenant().toISOString(),
          },
          true,
        );
      }
      changer({ file: retirerDeLaFile(conflit.table, conflit.id) });
      await rafraichir();
      return messageResolution(conflit, choix);
    },
    terminer,
  };
}
