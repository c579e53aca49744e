// The working session of a secondary device: the token, the signed-in account, the tables last
// received from the main device (with the unsent changes laid over them), and the operations that
// read, send, queue and settle changes. The shell subscribes to its state; the screens only call it.
import { nouvelUuid } from '../core/donnees/uuid';
import { enumererPhrases } from '../core/formatage/texte';
import { structureDepuis, structureParDefaut, type Structure } from '../core/parametres/structure';
import { fileConflits as fileConflitsPage, type FileConflits } from '../core/synchro/file-conflits';
import type { ConflitSync } from '../core/synchro/fusion';
import { fusionnerChamps } from '../core/synchro/fusion-champs';
import { messageResolution, versionOuUn, type ChoixConflit } from '../core/synchro/resolution';
import type { Enregistrement } from '../core/donnees/types';
import type { MutationExterne, ResultatMutationExterne } from '../core/appareil/appareil-secondaire';
import * as client from './client-wifi';
import { nomEnregistrement } from './noms-fiches';
import {
  aAnnoncer,
  avisSuppressionsEcartees,
  CHAMP_SUPPRESSIONS_ECARTEES,
  suppressionsEcarteesDepuis,
  type SuppressionEcartee,
} from './suppressions-ecartees';
import {
  ajouterFileHorsLigne,
  appliquerMutations,
  lireFileHorsLigne,
  partagerFile,
  tablesAvecFile,
  retirerDeLaFile,
  retirerOperations,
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
  // This account's changes not yet answered by the main device.
  readonly file: readonly MutationWifi[];
  // The changes of another account waiting on this browser: told as long as they wait.
  readonly avisFile: string;
  // What was lost or refused: this account's changes the main device did not apply (refused, set
  // aside after a restore) and the changes dropped for want of an account; told until the user
  // closes it or the session ends, whatever the refreshes in between.
  readonly avisNonAppliques: string;
  // The main device's data generation of the last snapshot, sent with every change.
  readonly generation: number;
  // When the main device last answered (ISO text), shown so that the user knows how fresh the data is.
  readonly dernierEchange: string | undefined;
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
export const messageFusion = (champs: readonly string[]): string =>
  `Modifications fusionnées avec celles d’un autre appareil : vos champs ${champs.join(', ')} sont gardés.`;
export const MESSAGE_VERSION_GARDEE_HORS_LIGNE =
  'Hors ligne : votre version est gardée et sera envoyée au retour du Wi-Fi.';

const pluriel = (n: number, un: string, plusieurs: string) => (n === 1 ? un : plusieurs);

// Appended to the message of an ended session: the changes stay with their author.
export function avisFileRestante(n: number): string {
  if (n === 0) return '';
  return ` ${String(n)} ${pluriel(n, 'changement non envoyé reste', 'changements non envoyés restent')} sur cet appareil : ${pluriel(n, 'il partira', 'ils partiront')} à votre prochaine connexion.`;
}

function avisAutresComptes(n: number): string {
  if (n === 0) return '';
  return n === 1
    ? '1 changement d’un autre compte attend sur ce navigateur : seul ce compte pourra l’envoyer.'
    : `${String(n)} changements d’un autre compte attendent sur ce navigateur : seul ce compte pourra les envoyer.`;
}

// A queued change the main device refused will never be accepted as it is: it leaves the queue,
// and the user is told which and why.
function avisRefusees(refusees: readonly string[]): string {
  return `${pluriel(refusees.length, 'Changement en attente refusé', 'Changements en attente refusés')} par l'appareil principal et retiré${refusees.length === 1 ? '' : 's'} de la file (${enumererPhrases(refusees)}).`;
}

// Changes queued on this browser by a page that knew no account: no one may send them, so they are
// dropped, and the user is told which records to save again.
function avisEcartes(fiches: readonly string[]): string {
  if (fiches.length === 0) return '';
  const noms = fiches.map((nom) => `« ${nom} »`).join(', ');
  return fiches.length === 1
    ? `1 changement hors ligne sans compte connu a été écarté (fiche ${noms}) : enregistrez-le de nouveau si besoin.`
    : `${String(fiches.length)} changements hors ligne sans compte connu ont été écartés (fiches ${noms}) : enregistrez-les de nouveau si besoin.`;
}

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
  // The user has read what the main device did not apply: the strip lets it go.
  readonly fermerAvisNonAppliques: () => void;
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
    file: [],
    avisFile: '',
    avisNonAppliques: '',
    generation: 0,
    dernierEchange: undefined,
    message: '',
    structure: structureParDefaut,
  };
  const ecouteurs = new Set<(etat: EtatSecondaire) => void>();
  const changer = (modification: Partial<EtatSecondaire>) => {
    etat = { ...etat, ...modification };
    for (const ecouteur of ecouteurs) ecouteur(etat);
  };
  let echangeEnCours = false;
  // The last refusal of queued changes, told until the session ends or the user closes it.
  let refusFile = '';
  // The account's deletions the main device set aside after a restore, told as long.
  let suppressionsEcartees: SuppressionEcartee[] = [];
  // The records of the changes dropped for want of an account, told as long.
  let fichesSansCompte: string[] = [];
  // The tables of the last snapshot, before the unsent changes: a queued deletion's record is named
  // from them, the tables shown no longer holding it.
  let tablesRecues: Readonly<Record<string, unknown>> = {};
  const texteNonAppliques = () =>
    [refusFile, avisSuppressionsEcartees(suppressionsEcartees), avisEcartes(fichesSansCompte)]
      .filter(Boolean)
      .join(' ');
  const oublierAvisNonAppliques = () => {
    refusFile = '';
    suppressionsEcartees = [];
    fichesSansCompte = [];
  };
  const nomDemande = (requete: MutationWifi): string => {
    const recue = tablesRecues[requete.table];
    const enregistrement =
      requete.record ?? (Array.isArray(recue) ? recue.filter(estObjet).find((e) => e['id'] === requete.id) : undefined);
    return enregistrement ? nomEnregistrement(requete.table, enregistrement) : texte(requete.id);
  };
  const compteId = () => etat.compte?.id ?? '';
  const fileDuCompte = () => partagerFile(lireFileHorsLigne(), compteId()).miennes;
  const repondu = () => maintenant().toISOString();

  const terminer = async (message: string, serveur: boolean) => {
    const { jeton } = etat;
    const restantes = etat.compte ? fileDuCompte().length : 0;
    oublierAvisNonAppliques();
    tablesRecues = {};
    if (serveur && jeton !== '') await appels.deconnexionWifi(jeton);
    else appels.oublierJeton();
    changer({
      jeton: '',
      compte: undefined,
      tables: {},
      file: [],
      avisNonAppliques: '',
      message: message + avisFileRestante(restantes),
    });
  };

  // Lays a snapshot answer over the page: structure, account, and the tables with the unsent changes laid over them.
  const appliquerSnapshot = (reponse: Readonly<Record<string, unknown>>) => {
    const modification: { -readonly [C in keyof EtatSecondaire]?: EtatSecondaire[C] } = { connecte: true };
    if (estObjet(reponse['structure'])) modification.structure = structureDepuis(reponse['structure']);
    const compte = compteDepuis(reponse['compte']);
    if (compte) modification.compte = compte;
    if (typeof reponse['generation'] === 'number') modification.generation = reponse['generation'];
    modification.dernierEchange = repondu();
    if (estObjet(reponse['tables'])) {
      tablesRecues = reponse['tables'];
      const parts = partagerFile(lireFileHorsLigne(), compte?.id ?? compteId());
      if (parts.sansCompte.length > 0) {
        fichesSansCompte = [...fichesSansCompte, ...parts.sansCompte.map(nomDemande)];
        retirerOperations(new Set(parts.sansCompte.map((m) => m.op_uuid)));
      }
      modification.file = parts.miennes;
      const compteRecu = reponse['compte'];
      const nouvelles = aAnnoncer(
        suppressionsEcarteesDepuis(estObjet(compteRecu) ? compteRecu[CHAMP_SUPPRESSIONS_ECARTEES] : undefined),
      );
      suppressionsEcartees = [...suppressionsEcartees, ...nouvelles];
      modification.avisFile = avisAutresComptes(parts.autres.length);
      modification.avisNonAppliques = texteNonAppliques();
      modification.tables = tablesAvecFile(reponse['tables'], parts.miennes);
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

  // A 409 on an edit whose base the page knows: when the other device changed other fields only,
  // the edit is laid over its record and sent again; undefined when a person must decide.
  const fusionnerAvec = async (
    jeton: string,
    requete: MutationWifi,
    current: unknown,
  ): Promise<ResultatMutationExterne | undefined> => {
    if (!requete.record || !requete.base_enregistrement || !estObjet(current)) return undefined;
    const distant = current as Enregistrement;
    const issue = fusionnerChamps(
      requete.base_enregistrement as Enregistrement,
      requete.record as Enregistrement,
      distant,
    );
    if (issue.issue === 'conflit') return undefined;
    if (issue.issue === 'identiques') return { ok: true, record: distant };
    const fusionnee: MutationWifi = {
      ...requete,
      op_uuid: nouvelUuid(),
      record: issue.enregistrement,
      base_version: versionOuUn(distant),
      base_enregistrement: distant,
      fusion: issue.champs,
      force: false,
    };
    const reponse = await appels.envoyerMutation(jeton, fusionnee);
    if (reponse.horsLigne === true) {
      const file = partagerFile(ajouterFileHorsLigne(fusionnee), compteId()).miennes;
      changer({ connecte: false, file, tables: appliquerMutations(etat.tables, [fusionnee]) });
      return { ok: true, horsLigne: true, record: issue.enregistrement, message: MESSAGE_HORS_LIGNE_BROUILLON };
    }
    if (reponse.ok !== true) return undefined;
    changer({ connecte: true, dernierEchange: repondu() });
    return {
      ok: true,
      record: estObjet(reponse.record) ? reponse.record : issue.enregistrement,
      message: messageFusion(issue.champs),
    };
  };

  const muter = async (mutation: MutationExterne): Promise<ResultatMutationExterne> => {
    const { jeton } = etat;
    if (jeton === '') return { ok: false, message: 'Session Wi-Fi non active.' };
    const record = mutation.type === 'upsert' ? mutation.record : undefined;
    const affichee = record && etat.tables[mutation.table]?.find((ligne) => ligne['id'] === record['id']);
    const base =
      affichee && mutation.type === 'upsert' && versionOuUn(affichee as Enregistrement) === mutation.base_version
        ? affichee
        : undefined;
    const requete: MutationWifi = {
      op_uuid: texteOu(record?.['op_uuid'], '') || nouvelUuid(),
      type: mutation.type,
      table: mutation.table,
      record,
      id: mutation.type === 'delete' ? mutation.id : undefined,
      base_version: mutation.type === 'upsert' ? mutation.base_version : undefined,
      cree_le: maintenant().toISOString(),
      generation: etat.generation,
      compte_id: compteId(),
      base_enregistrement: base,
    };
    const reponse = await appels.envoyerMutation(jeton, requete);
    if (reponse.revoque === true) {
      const erreur = texteOu(reponse.erreur, 'Session révoquée ou expirée par le Propriétaire.');
      await terminer(erreur, false);
      return { ok: false, erreur };
    }
    if (reponse.horsLigne === true) {
      const file = partagerFile(ajouterFileHorsLigne(requete), compteId()).miennes;
      changer({ connecte: false, file, tables: appliquerMutations(etat.tables, [requete]) });
      return { ok: true, horsLigne: true, ...(record ? { record } : {}), message: MESSAGE_HORS_LIGNE_BROUILLON };
    }
    if (reponse.conflit === true && reponse.current !== undefined && record) {
      const fusion = await fusionnerAvec(jeton, requete, reponse.current);
      if (fusion?.ok === true && fusion.horsLigne !== true) await rafraichir();
      if (fusion) return fusion;
      signalerConflit(requete, reponse.current);
      return { ok: false, conflit: true, message: MESSAGE_CONFLIT_WIFI };
    }
    if (reponse.ok === true) {
      changer({ connecte: true, dernierEchange: repondu() });
      await rafraichir();
      const stocke = estObjet(reponse.record) ? reponse.record : record;
      return { ok: true, ...(stocke ? { record: stocke } : {}) };
    }
    return { ok: false, erreur: texteOu(reponse.erreur, "Action refusée par l'appareil maître.") };
  };

  const viderFile = async () => {
    const { jeton } = etat;
    const file = fileDuCompte();
    if (jeton === '' || file.length === 0) return;
    // Only the answered requests leave the queue: one queued meanwhile by a save stays.
    const traitees = new Set<string>();
    const refusees: string[] = [];
    let horsLigne = false;
    for (const requete of file) {
      const reponse = await appels.envoyerMutation(jeton, requete, requete.force === true);
      if (reponse.revoque === true) {
        await terminer(texteOu(reponse.erreur, 'Session révoquée ou expirée.'), false);
        return;
      }
      if (reponse.horsLigne === true) {
        horsLigne = true;
        break;
      }
      // A deletion has no version of its own to put in the conflict window: its refusal is told.
      const suppressionRefusee = reponse.conflit === true && requete.type === 'delete';
      if (reponse.conflit === true && !suppressionRefusee && !(await fusionnerAvec(jeton, requete, reponse.current))) {
        signalerConflit(requete, reponse.current);
      } else if (reponse.ok !== true && (reponse.conflit !== true || suppressionRefusee)) {
        refusees.push(`fiche « ${nomDemande(requete)} » : ${texteOu(reponse.erreur, 'refusé')}`);
      }
      traitees.add(requete.op_uuid);
    }
    const restante = partagerFile(retirerOperations(traitees), compteId()).miennes;
    if (refusees.length > 0) refusFile = avisRefusees(refusees);
    const avis = refusees.length > 0 ? { avisNonAppliques: texteNonAppliques() } : {};
    changer(
      horsLigne ? { file: restante, connecte: false, ...avis } : { file: restante, dernierEchange: repondu(), ...avis },
    );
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
    fermerAvisNonAppliques: () => {
      oublierAvisNonAppliques();
      changer({ avisNonAppliques: '' });
    },
    battement: () => unEchange(() => (fileDuCompte().length > 0 ? viderFile() : rafraichir())),
    resoudreConflit: async (conflit, choix) => {
      const { jeton } = etat;
      let erreur = '';
      if (choix === 'local' && jeton !== '') {
        const requete: MutationWifi = {
          op_uuid: nouvelUuid(),
          type: 'upsert',
          table: conflit.table,
          record: conflit.local,
          base_version: versionOuUn(conflit.distant),
          cree_le: maintenant().toISOString(),
          generation: etat.generation,
          force: true,
          compte_id: compteId(),
        };
        const reponse = await appels.envoyerMutation(jeton, requete, true);
        if (reponse.revoque === true) {
          await terminer(texteOu(reponse.erreur, 'Session révoquée ou expirée.'), false);
          return texteOu(reponse.erreur, 'Session révoquée ou expirée.');
        }
        // Unanswered, the chosen version waits in the queue in place of the record's older changes.
        if (reponse.horsLigne === true) {
          retirerDeLaFile(conflit.table, conflit.id, compteId());
          const file = partagerFile(ajouterFileHorsLigne(requete), compteId()).miennes;
          changer({ connecte: false, file, tables: appliquerMutations(etat.tables, [requete]) });
          return MESSAGE_VERSION_GARDEE_HORS_LIGNE;
        }
        if (reponse.ok !== true) erreur = texteOu(reponse.erreur, "Action refusée par l'appareil maître.");
      }
      changer({ file: partagerFile(retirerDeLaFile(conflit.table, conflit.id, compteId()), compteId()).miennes });
      await rafraichir();
      return erreur || messageResolution(conflit, choix);
    },
    terminer,
  };
}
