// The shapes of the constant module definitions that drive lists, forms, CSV, documents and the
// database schema. Field keys are a type parameter so that each definition is checked against
// its own record type: a column or sort key that names no field does not compile.

export type IdModule = 'module1' | 'module2' | 'module3' | 'module4' | 'module5';

declare const marqueTable: unique symbol;
// Only the five definitions mint this type, from config/contrats.json (see `tableModule` for
// outside text), so a record id or a bookkeeping table name can never be passed where a module
// table is meant.
export type NomTableModule = string & { readonly [marqueTable]: 'NomTableModule' };

export type TypeChamp =
  | 'texte'
  | 'date'
  | 'select'
  | 'statut'
  | 'entier'
  | 'decimal'
  | 'montant'
  | 'calcule'
  | 'textarea'
  | 'reference'
  | 'booleen';

export type ValeurChamp = string | number | boolean | null;

// What operations over records accept: values may come from the form, a CSV file or another
// device, so nothing about their types is trusted.
export type ValeursChamps = Readonly<Record<string, unknown>>;

export type ExempleEnregistrement = Readonly<Record<string, ValeurChamp>>;

export interface DefinitionChamp<C extends string = string> {
  readonly cle: C;
  readonly libelle: string;
  readonly type: TypeChamp;
  readonly obligatoire?: boolean;
  readonly court?: boolean;
  readonly auto?: () => ValeurChamp;
  readonly options?: readonly string[];
  readonly calcule?: (valeurs: ValeursChamps) => ValeurChamp;
  readonly reference?: NomTableModule;
  readonly afficheSi?: (valeurs: ValeursChamps) => boolean;
}

export interface TriDefaut<C extends string = string> {
  readonly colonne: C;
  readonly sens: 'asc' | 'desc';
}

export interface DefinitionIndicateur {
  readonly libelle: string;
  readonly estMontant: boolean;
  readonly formule: (enregistrements: readonly ValeursChamps[]) => number;
  readonly unite?: string;
}

export interface DefinitionDocument {
  readonly id: string;
  readonly nom: string;
  readonly format: 'A4';
  readonly signable: boolean;
}

export interface DefinitionModule<C extends string = string> {
  readonly id: IdModule;
  readonly nom: string;
  readonly nomCourt?: string;
  readonly icone: string;
  readonly table: NomTableModule;
  readonly objetCentral: string;
  readonly champs: readonly DefinitionChamp<C>[];
  readonly colonnes: readonly C[];
  readonly triDefaut: TriDefaut<C>;
  readonly indicateurs: readonly DefinitionIndicateur[];
  readonly documents: readonly DefinitionDocument[];
  readonly exemples: readonly ExempleEnregistrement[];
}
