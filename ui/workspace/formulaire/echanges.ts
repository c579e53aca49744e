import type { NomTableModule, ValeursChamps } from '../../core/modules/types';

// What the module screen needs from the data layer and, on a secondary device, from the link to
// the main device. The screen never opens the database itself.

export type Enregistrer = (
  table: NomTableModule,
  valeurs: ValeursChamps,
  utilisateur: string,
  modeFormation: boolean,
) => Promise<ValeursChamps>;

// Rows saved together, each as `Enregistrer` would save it, all or none; `surAvancement` follows
// the long part of the work.
export type EnregistrerLot = (
  table: NomTableModule,
  lignes: readonly ValeursChamps[],
  utilisateur: string,
  modeFormation: boolean,
  surAvancement?: (faites: number, total: number) => void,
) => Promise<readonly ValeursChamps[]>;

export type Supprimer = (table: NomTableModule, ids: readonly string[], utilisateur: string) => Promise<number>;

// Brings deleted records back from this device's bin; answers how many came back.
export type Restaurer = (table: NomTableModule, ids: readonly string[], utilisateur: string) => Promise<number>;

export type LireTable = (table: NomTableModule) => Promise<readonly ValeursChamps[]>;

export type MutationExterne =
  | {
      readonly type: 'upsert';
      readonly table: NomTableModule;
      readonly record: ValeursChamps;
      readonly base_version: number;
    }
  | { readonly type: 'delete'; readonly table: NomTableModule; readonly id: string };

// The secondary device client answers with `message` for its own texts and `erreur` for the
// main device's refusals; either may be shown.
export interface ResultatMutationExterne {
  readonly ok: boolean;
  readonly horsLigne?: boolean;
  readonly conflit?: boolean;
  readonly record?: ValeursChamps;
  readonly message?: string;
  readonly erreur?: string;
}

export type EnvoyerMutation = (mutation: MutationExterne) => Promise<ResultatMutationExterne>;

export interface ServicesDonnees {
  readonly lireTable: LireTable;
  readonly enregistrer: Enregistrer;
  // This device's database only: a secondary device sends its changes one by one.
  readonly enregistrerLot?: EnregistrerLot | undefined;
  readonly supprimer: Supprimer;
  // This device's bin; absent where deletions do not keep the record (a secondary device).
  readonly restaurer?: Restaurer | undefined;
}

// A secondary device that has lost its link to the main device cannot apply a change anywhere.
export const refuserSansLien: EnvoyerMutation = () => Promise.resolve({ ok: false });

export const texteRetour = (resultat: ResultatMutationExterne): string | undefined =>
  resultat.message?.trim() || resultat.erreur?.trim() || undefined;
