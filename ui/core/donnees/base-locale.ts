// The one local database: its name, tables and indexes, and the shared connection. Each schema
// version adds to the one before and keeps every stored record; backups, sync packages and
// snapshots rely on these names.
import { openDB, type IDBPDatabase } from 'idb';
import { identiteApplication } from '../identite/identite-application';
import { listeModules } from '../modules/liste-modules';
import { TABLE_MEMBRES } from './tables-donnees';
import type { DefinitionModule } from '../modules/types';

// 2: the bin of deleted records; 3: the troupe's members.
export const VERSION_SCHEMA = 3;

export const TABLE_COMPTES = 'comptes';
export const TABLE_PARAMETRES = 'parametres';
export const TABLE_JOURNAL = 'journal';
export const TABLE_META = 'meta';
export const TABLE_FORMATION = 'formation';
export const TABLE_CORBEILLE = 'corbeille';

// The journal's append order. Timestamps alone cannot give it (two appends in one millisecond, a
// clock set back), so each stored entry carries this counter beside its fields; it is stripped
// on reading and never enters a hash. The index is the only one beyond the described lists, and
// the journal never leaves the device, so no exchanged format sees it.
export const CHAMP_SEQUENCE_JOURNAL = 'sequence_ajout';

// Only the module's first four list columns become indexes: enough for the lists' usual sorts.
const COLONNES_INDEXEES = 4;

export function nomBaseLocale(identifiantPaquet: string = identiteApplication.identifiantPaquet): string {
  return `korvel_${identifiantPaquet.replace(/[^A-Za-z0-9]/g, '_')}`;
}

export function indexTableModule(module: DefinitionModule): string[] {
  const champs = ['cree_le', 'est_exemple', 'est_formation', ...module.colonnes.slice(0, COLONNES_INDEXEES)];
  return [...new Set(champs)];
}

interface DeclarationTable {
  nom: string;
  clePrimaire: string;
  index: readonly string[];
}

// The tables of schema version 1.
export function declarationsTables(): DeclarationTable[] {
  return [
    { nom: TABLE_COMPTES, clePrimaire: 'id', index: ['identifiant', 'role', 'actif'] },
    { nom: TABLE_PARAMETRES, clePrimaire: 'cle', index: [] },
    { nom: TABLE_JOURNAL, clePrimaire: 'id', index: ['horodatage', 'action', 'cible', CHAMP_SEQUENCE_JOURNAL] },
    { nom: TABLE_META, clePrimaire: 'cle', index: [] },
    { nom: TABLE_FORMATION, clePrimaire: 'id', index: ['apprenant_id', 'module_id', 'etat'] },
    ...listeModules.map((module) => ({ nom: module.table, clePrimaire: 'id', index: indexTableModule(module) })),
  ];
}

// Added by version 3: the troupe's members, with the record model of the modules.
export const DECLARATION_MEMBRES: DeclarationTable = {
  nom: TABLE_MEMBRES,
  clePrimaire: 'id',
  index: ['cree_le', 'est_exemple', 'est_formation', 'nom', 'actif'],
};

// Added by version 2: a deleted record with who deleted it and when, keyed by "<table>|<id>".
export const DECLARATION_CORBEILLE: DeclarationTable = {
  nom: TABLE_CORBEILLE,
  clePrimaire: 'cle',
  index: ['table', 'supprime_le'],
};

function creerTable(base: IDBPDatabase, table: DeclarationTable): void {
  const magasin = base.createObjectStore(table.nom, { keyPath: table.clePrimaire });
  for (const champ of table.index) magasin.createIndex(champ, champ);
}

function monterSchema(base: IDBPDatabase, ancienneVersion: number): void {
  if (ancienneVersion < 1) for (const table of declarationsTables()) creerTable(base, table);
  if (ancienneVersion < 2) creerTable(base, DECLARATION_CORBEILLE);
  if (ancienneVersion < 3) creerTable(base, DECLARATION_MEMBRES);
}

let connexion: Promise<IDBPDatabase> | undefined;
// The same connection once open, for a read that must leave at once rather than one turn later.
let ouverte: IDBPDatabase | undefined;

// Every caller shares one connection, opened on first use.
export function baseLocale(): Promise<IDBPDatabase> {
  if (!connexion) {
    const ouverture = openDB(nomBaseLocale(), VERSION_SCHEMA, {
      upgrade: (base, ancienneVersion) => {
        monterSchema(base, ancienneVersion);
      },
      // Whoever wants a newer schema (another copy of the program after an update) takes precedence.
      blocking: () => {
        fermerBaseLocale();
      },
      terminated: () => {
        connexion = undefined;
        ouverte = undefined;
      },
    });
    // A failed opening is not cached: the next call tries again.
    ouverture.then(
      (base) => {
        if (connexion === ouverture) ouverte = base;
      },
      () => {
        if (connexion === ouverture) connexion = undefined;
      },
    );
    connexion = ouverture;
  }
  return connexion;
}

/** Runs `faire` on the shared connection: at once when it is open, so that the requests it makes
 * leave before this returns (a screen reading while it renders has the database working during
 * the rest of that render), else once it is. */
export function surBaseLocale<T>(faire: (base: IDBPDatabase) => Promise<T>): Promise<T> {
  return ouverte ? faire(ouverte) : baseLocale().then(faire);
}

// Closes the shared connection; the next call to `baseLocale` reopens it.
export function fermerBaseLocale(): void {
  const precedente = connexion;
  connexion = undefined;
  ouverte = undefined;
  void precedente?.then(
    (base) => {
      base.close();
    },
    () => undefined,
  );
}
