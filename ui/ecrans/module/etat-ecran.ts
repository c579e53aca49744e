import type { ComponentType } from 'preact';
import type { DefinitionModule, IdModule, NomTableModule, ValeursChamps } from '../../core/modules/types';
import type { ImportAConfirmer } from '../../workspace/csv/import-csv';
import type { DemandeDocument } from '../../documents/demande-document';
import type { StructureDocument } from '../../documents/definition';
import type { Appareil } from '../../core/appareil/appareil';
import type { CalculAvertissements, PreparerAvertissements } from '../../workspace/formulaire/avertissements';
import type { ErreursFormulaire, ValeursFormulaire } from '../../workspace/formulaire/valeurs';
import { FILTRE_TOUS } from '../../workspace/liste/affichage';
import type { PreferencesAlignement } from '../../workspace/liste/alignement';
import { MODE_ALIGNEMENT_INITIAL, type ModeAlignement } from '../../workspace/liste/mode-alignement';
import type { EtatTri } from '../../workspace/liste/tri';
import type { StockageCles } from '../../core/donnees/stockage-local';
import type { ProprietesActionsListe, ProprietesComplementFiche } from '../../workspace/troupe/complement-fiche';
import type { MemoireListe } from './liste/memoire-liste';

// The state of one module screen and what the shell gives it.

export type Vue = 'liste' | 'formulaire' | 'fiche';

export interface EntreesEcran {
  readonly config: DefinitionModule;
  readonly utilisateur: string;
  readonly role: string;
  readonly devise: string;
  // The letterhead of the documents; the application's defaults when absent.
  readonly structure?: StructureDocument | undefined;
  // Opens the document viewer, which the shell shows above the screen.
  readonly ouvrirDocument?: ((demande: DemandeDocument) => void) | undefined;
  // Where the records are read and saved; a new one (training switched on or off) opens the module anew.
  readonly appareil: Appareil;
  readonly onEntrainerFormulaire?: (() => void) | undefined;
  readonly onDonneesModifiees?: (() => void) | undefined;
  readonly onDirtyChange?: ((modifie: boolean) => void) | undefined;
  readonly onVueChange?: ((vue: Vue, titre: string) => void) | undefined;
  // Warnings under the form's fields (the agenda's place clashes); never blocking.
  readonly preparerAvertissements?: PreparerAvertissements | undefined;
  // The device's travel time between places, in minutes (on a phone, the main device's setting),
  // which the warnings and the shell's parts below use for person clashes.
  readonly tamponMinutes: number;
  // What the shell adds under a record (a play's cast, a session's call), drawn by another screen.
  readonly ComplementFiche?: ComponentType<ProprietesComplementFiche> | undefined;
  // An action the shell adds to the list's tools (a series of rehearsals), drawn by another screen.
  readonly ActionsListe?: ComponentType<ProprietesActionsListe> | undefined;
}

export interface Defilement {
  readonly lire: () => number;
  // Called once the list is shown again; the screen waits for the next frame itself.
  readonly aller: (position: number) => void;
}

export interface ServicesEcran {
  readonly stockage?: StockageCles | undefined;
  readonly defilement?: Defilement | undefined;
}

export interface EtatFormulaire {
  readonly valeurs: ValeursFormulaire;
  // None for a new record.
  readonly idEdite: string | undefined;
  readonly versionBase: number;
  readonly erreurs: ErreursFormulaire;
  readonly modifie: boolean;
}

export interface DemandeSuppression {
  readonly ids: readonly string[];
  readonly libelle: string;
  // The records go to this device's bin (the dialog must not say "définitivement").
  readonly corbeille: boolean;
}

export interface ProgressionImport {
  readonly faites: number;
  readonly total: number;
}

export interface EtatEcran {
  readonly moduleId: IdModule;
  readonly chargement: boolean;
  readonly enregistrements: readonly ValeursChamps[];
  readonly tablesReference: Readonly<Record<string, readonly ValeursChamps[]>>;
  readonly recherche: string;
  readonly filtre: string;
  readonly tri: EtatTri;
  readonly selection: ReadonlySet<string>;
  readonly vue: Vue;
  readonly message: string;
  readonly telephone: boolean;
  readonly fiche: ValeursChamps | undefined;
  // The record view was opened at another screen's request: going back returns to that screen.
  readonly ficheDemandee: boolean;
  readonly formulaire: EtatFormulaire | undefined;
  readonly dialogueQuitter: boolean;
  readonly suppression: DemandeSuppression | undefined;
  // The last deletion, put in the bin: its notice offers to undo it until the message changes.
  readonly suppressionAnnulable: { readonly table: NomTableModule; readonly ids: readonly string[] } | undefined;
  // Id of the record whose phone action sheet is open.
  readonly feuilleActions: string | undefined;
  readonly outilsOuverts: boolean;
  // A save or a deletion is running: its buttons wait, and no second one starts.
  readonly ecritureEnCours: boolean;
  // The CSV export and import each run once at a time; the import tells how far it has got.
  readonly exportEnCours: boolean;
  readonly importEnCours: boolean;
  readonly progressionImport: ProgressionImport | undefined;
  // A doubtful file (not UTF-8, or cells the form would refuse) waits for the user's answer.
  readonly importAConfirmer: QuestionImport | undefined;
  // The ids the last import stored, until "Annuler cet import" or the next import.
  readonly dernierImport: readonly string[] | undefined;
  // Id of the record last saved from the form, marked in the list so the user finds it again.
  readonly dernierEnregistre: string | undefined;
  readonly modeAlignement: ModeAlignement;
  readonly preferencesAlignement: PreferencesAlignement;
  readonly avertissements: CalculAvertissements | undefined;
}

export interface QuestionImport {
  readonly demande: ImportAConfirmer;
  readonly repondre: (importer: boolean) => void;
}

export function triDefaut(module: DefinitionModule): EtatTri {
  return { colonne: module.triDefaut.colonne, sens: module.triDefaut.sens };
}

// The state a module opens with: its remembered list settings, or the defaults.
export function etatOuverture(
  module: DefinitionModule,
  memoire: MemoireListe | undefined,
  preferencesAlignement: PreferencesAlignement,
  telephone: boolean,
): EtatEcran {
  return {
    moduleId: module.id,
    chargement: true,
    enregistrements: [],
    tablesReference: {},
    recherche: memoire?.recherche ?? '',
    filtre: memoire?.filtre ?? FILTRE_TOUS,
    tri: memoire?.tri ?? triDefaut(module),
    selection: new Set(),
    vue: 'liste',
    message: '',
    telephone,
    fiche: undefined,
    ficheDemandee: false,
    formulaire: undefined,
    dialogueQuitter: false,
    suppression: undefined,
    feuilleActions: undefined,
    outilsOuverts: false,
    ecritureEnCours: false,
    exportEnCours: false,
    importEnCours: false,
    progressionImport: undefined,
    importAConfirmer: undefined,
    dernierImport: undefined,
    dernierEnregistre: undefined,
    suppressionAnnulable: undefined,
    modeAlignement: MODE_ALIGNEMENT_INITIAL,
    preferencesAlignement,
    avertissements: undefined,
  };
}
