// The catalogue of keys kept outside the record tables: settings and bookkeeping records of the
// database, and the web view's key-value storage. Every key lives here so that two screens can
// never spell one differently.
import type { IdModule } from '../modules/types';

// `parametres` table.
export const PARAMETRE_STRUCTURE = 'structure';
// One more at each restore of a backup: changes read on the data of before are told apart.
export const PARAMETRE_GENERATION = 'generation_donnees';

// `meta` table.
export const META_TOMBSTONES = 'tombstones_sync';
export const META_INVITATIONS = 'invitations_equipe';
// Each record as it was last exchanged by sync package: the common base of the two sides' next edits.
export const META_BASES_PAQUETS = 'bases_paquets_sync';
export const META_SAUVEGARDE_PREVENTIVE = 'sauvegarde_preventive_avant_maj';
// Changes pulled from the local network server and not yet stored: the server forgets them once
// pulled, so they wait here, across a closed window too, until each one is stored.
export const META_TIRAGE_WIFI_EN_ATTENTE = 'tirage_wifi_en_attente';
// Conflicts the owner has not resolved yet that no package import would bring back (a phone's change
// read on the data of before a restore): kept until a person chooses, across a closed window too.
export const META_CONFLITS_GARDES = 'conflits_gardes';
// The last collaborators' deletions not applied because a restore brought their record back: each
// author is told on their own device through the snapshot.
export const META_SUPPRESSIONS_ECARTEES = 'suppressions_ecartees';

// Session storage: lasts as long as the window (a reload keeps it, a new start of the program does not).
export const CLE_SESSION_UID = 'korvel-session-uid';
// The random token that, with the witness below, proves the stored id was put there by an unlock.
export const CLE_SESSION_JETON = 'korvel-session-jeton';
export const CLE_JETON_SECONDAIRE = 'korvel-wifi-secondary-token';

// Persistent storage.
export const CLE_BROUILLON_ASSISTANT = 'korvel-assistant-draft-v1';
// The open session's witness: a digest of its token, removed at every lock.
export const CLE_TEMOIN_SESSION = 'korvel-session-temoin';
export const CLE_THEME = 'korvel-theme';
export const CLE_FORM_AFFICHAGE = 'korvel-form-affichage';
export const CLE_FORM_AFFICHAGE_ANDROID = 'korvel-form-affichage-android';
export const CLE_ORIENTATION_DOCUMENTS = 'korvel-doc-orientation-v1';
export const CLE_ALIGNEMENT_TABLES = 'korvel-table-align-v1';
export const CLE_FILE_HORS_LIGNE = 'korvel-wifi-offline-queue';
// On a secondary device: the set-aside deletions (by operation) this browser has already told.
export const CLE_SUPPRESSIONS_ECARTEES_ANNONCEES = 'korvel-wifi-set-aside-told';
export const CLE_DERNIERE_VERIFICATION_MAJ = 'korvel-last-update-check-ms';
export const CLE_ANCRE_MAJ = 'korvel-update-anchor-init-ms';
export const CLE_DERNIERE_VERSION_VUE = 'korvel-last-seen-app-version';
export const CLE_ACCUEIL_APRES_MAJ = 'korvel-post-update-welcome-version';

// The theme and form display keys also exist per account: the base key, "-", the account id.
export function clePourCompte(cleBase: string, idCompte: string): string {
  return `${cleBase}-${idCompte}`;
}

// Unsaved new-record form of a module, kept apart in training mode so the two never mix.
// Beware the suffixes: "-op" is the normal mode's draft and "-form" the training mode's.
export function cleBrouillonFormulaire(idModule: IdModule, formation: boolean): string {
  return `korvel-draft-${idModule}-${formation ? 'form' : 'op'}`;
}
