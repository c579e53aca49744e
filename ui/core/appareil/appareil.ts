import type { PlageIndex } from '../donnees/lectures';
import type { NomTableModule, ValeursChamps } from '../modules/types';

// What a screen may ask of the device it runs on, whichever device that is: the main device
// (this device's database and journal), a secondary device (every change goes to the main device
// through the phone's session), or training (this device's database, on training records only).
// The shell builds one of each kind it needs at start-up and hands the screens the one in use, so
// that no screen ever asks "which device am I, and am I training?".

// The tables a device keeps records in. The five module tables are one kind of name; another kind
// (a members table, a bin) joins this union with its own branded name, and each implementation
// routes it to its store, without a change to the operations below.
export type TableDonnees = NomTableModule;

// Every write answers with one of these. `en_attente`: the change is kept on this device and goes
// out when the link to the main device is back; the screens show it as saved. `refuse` with
// `panne`: this device's own storage failed, as opposed to a refusal; a long import stops there.
// `partiel`: what went through before the refusal (deletions sent one by one).
export type ResultatAppareil<T> =
  | { readonly statut: 'enregistre'; readonly valeur: T; readonly message?: string }
  | { readonly statut: 'en_attente'; readonly valeur: T; readonly message: string }
  | { readonly statut: 'conflit'; readonly message: string }
  | { readonly statut: 'refuse'; readonly message: string; readonly panne?: boolean; readonly partiel?: T };

export const estAccepte = <T>(
  resultat: ResultatAppareil<T>,
): resultat is Extract<ResultatAppareil<T>, { readonly valeur: T }> =>
  resultat.statut === 'enregistre' || resultat.statut === 'en_attente';

// The screens and menus this device offers, whatever the account's role allows.
export interface DroitsAppareil {
  readonly reglages: boolean;
  readonly equipe: boolean;
  readonly misesAJour: boolean;
  readonly journal: boolean;
  // The bin of deleted records lives on the main device.
  readonly corbeille: boolean;
  // Changes go to the main device, which may refuse them or answer with a conflict.
  readonly viaMaitre: boolean;
}

export type Poste = 'principal' | 'secondaire';

export interface OptionsEcriture {
  readonly utilisateur: string;
  // The version the change was made on; none for a new record.
  readonly versionBase?: number | undefined;
}

export interface Appareil {
  readonly poste: Poste;
  readonly formation: boolean;
  readonly peut: DroitsAppareil;
  // The records this device works on, in no particular order (training records in training only).
  readonly lireTable: (table: TableDonnees) => Promise<readonly ValeursChamps[]>;
  // Present where an index can narrow the read; elsewhere callers read the table and keep what they want.
  readonly lireParPlages?:
    | ((table: TableDonnees, index: string, plages: readonly PlageIndex[]) => Promise<readonly ValeursChamps[]>)
    | undefined;
  readonly enregistrer: (
    table: TableDonnees,
    valeurs: ValeursChamps,
    options: OptionsEcriture,
  ) => Promise<ResultatAppareil<ValeursChamps>>;
  // New records saved together, each as `enregistrer` would save it; `surAvancement` follows the
  // long part of the work. This device's database takes them all or none; the main device is sent
  // them one by one and those it refuses are left out.
  readonly enregistrerLot: (
    table: TableDonnees,
    lignes: readonly ValeursChamps[],
    utilisateur: string,
    surAvancement?: (faites: number, total: number) => void,
  ) => Promise<ResultatAppareil<readonly ValeursChamps[]>>;
  readonly supprimer: (
    table: TableDonnees,
    ids: readonly string[],
    utilisateur: string,
  ) => Promise<ResultatAppareil<readonly string[]>>;
  // The main device's bin, outside training: deleted records come back as their next version. Absent
  // where a deletion keeps nothing (a secondary device, training).
  readonly restaurer?:
    | ((
        table: TableDonnees,
        ids: readonly string[],
        utilisateur: string,
      ) => Promise<ResultatAppareil<readonly string[]>>)
    | undefined;
  // Asks for the newest records now rather than at the next exchange; nothing to do on a local database.
  readonly rafraichir: () => void;
  // Called when records changed elsewhere (the main device's tables arrived); returns the unsubscribe.
  readonly suivre: (ecouteur: () => void) => () => void;
}
