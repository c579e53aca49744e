// The record model shared by the five module tables. Backups, sync packages and snapshots carry
// these objects as they are, so the metadata keys are the stored snake_case names.
import type { ValeurJson } from '../hote/pont';
import type { NomTableModule } from '../modules/types';

declare const marqueId: unique symbol;
// Record ids and table names are both plain texts on the wire; the brand keeps them apart in code.
export type IdEnregistrement = string & { readonly [marqueId]: 'IdEnregistrement' };

export type ValeurStockee = ValeurJson | undefined;

export interface MetaEnregistrement {
  id: IdEnregistrement;
  cree_le: string;
  modifie_le: string;
  version_enregistrement: number;
  op_uuid: string;
  est_exemple: boolean;
  est_formation: boolean;
}

export type ValeursLibres = Record<string, ValeurStockee>;

// A stored record: metadata plus the module's field values (and any further keys its writers added).
export type Enregistrement<V extends object = ValeursLibres> = MetaEnregistrement & V;

// What a caller hands to `enregistrer`: field values, optionally an id and an op_uuid. Metadata
// such as versions and timestamps may be present (a record read back) but are ignored.
export type ValeursEnregistrement = Readonly<Record<string, ValeurStockee>>;

export interface Tombstone {
  table: NomTableModule;
  id: IdEnregistrement;
  deleted_at: string;
  deleted_by: string;
}
