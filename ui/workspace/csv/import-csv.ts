import { estAccepte, type Appareil } from '../../core/appareil/appareil';
import { messageNombreInexact, nombreExact } from '../../core/formatage/nombres';
import type { DefinitionChamp, DefinitionModule, ValeursChamps } from '../../core/modules/types';
import { retirerProtection } from './format-csv';
import { decoderCsv, lireCsv } from './lecture-csv';
import { anomaliesImport, type AnomalieImport } from './rapport-import';

// Importing a CSV file into a module: columns matched to fields by key or label, numbers
// converted, computed and automatic values filled, and every row stored as a new record through
// the same device as the form, so that each gets its metadata and its journal entry. On this device's
// database the rows go in as one batch: all of them or, on a failure, none; sent to a main device,
// they go one by one and a row it refuses is skipped.

export const MESSAGE_REFUS_IMPORT = 'Rôle Lecteur : import CSV refusé.';
export const MESSAGE_AUCUNE_DONNEE = 'Le fichier CSV ne contient aucune donnée à importer.';
export const MESSAGE_ILLISIBLE = "Impossible de lire ce fichier CSV. Vérifiez l'encodage UTF-8 et les colonnes.";
export const messageImport = (n: number) => `${String(n)} ligne(s) importée(s) depuis le fichier CSV.`;
export const MESSAGE_IMPORT_ANNULE = 'Import CSV annulé : aucune ligne importée.';

// The rows shown from a file read as Windows-1252, for the user to check its accents.
export const LIGNES_APERCU = 5;

export type EncodageCsv = 'utf-8' | 'windows-1252';

/** What the user is shown before a doubtful file is stored: its reading and what the form would refuse. */
export interface ImportAConfirmer {
  readonly encodage: EncodageCsv;
  /** The first rows, heads included, as read. */
  readonly apercu: readonly (readonly string[])[];
  readonly anomalies: readonly AnomalieImport[];
  readonly lignes: number;
}

// Progress is told about a hundred times over a whole import, not at every row, so that
// redrawing it costs nothing next to the rows themselves.
export const NOMBRE_ETAPES_PROGRESSION = 100;

export interface ContexteImport {
  readonly module: DefinitionModule;
  readonly peutEcrire: boolean;
  readonly appareil: Appareil;
  readonly utilisateur: string;
  readonly surProgression?: (faites: number, total: number) => void;
  /** Asked when the file is not UTF-8 or holds cells the form would refuse; nothing is stored without a yes. */
  readonly confirmer?: (demande: ImportAConfirmer) => Promise<boolean>;
}

export interface ResultatImport {
  readonly message: string;
  /** Rows stored. Sent to a main device one by one, some may be stored before a failure stops the import. */
  readonly importees: number;
  /** The ids of the records stored, for "Annuler cet import". */
  readonly ids?: readonly string[];
}

const TYPES_NOMBRE = new Set(['entier', 'decimal', 'montant']);
const NOMBRE_DECIMAL = /^[+-]?(\d+\.?\d*|\.\d+)(e[+-]?\d+)?$/i;

// "12 500" → 12500, "12,5" → 12.5 (decimals kept, even in an amount), "abc" or empty → 0;
// undefined for a figure no stored number keeps exactly, which the import refuses.
export function nombreCsv(cellule: string): number | undefined {
  const texte = cellule.replace(/\s/g, '').replace(',', '.');
  if (!NOMBRE_DECIMAL.test(texte)) return 0;
  if (!nombreExact(texte)) return undefined;
  const nombre = Number(texte);
  return Number.isFinite(nombre) ? nombre : 0;
}

// For each column, the first field (in definition order) whose key or label is its head, case aside.
export function champsDesColonnes(
  module: DefinitionModule,
  entetes: readonly string[],
): readonly (DefinitionChamp | undefined)[] {
  return entetes.map((entete) => {
    const cherche = retirerProtection(entete).toLowerCase();
    return module.champs.find((c) => c.cle.toLowerCase() === cherche || c.libelle.toLowerCase() === cherche);
  });
}

const estVide = (valeur: unknown) => valeur === undefined || valeur === null || valeur === '';

export function enregistrementDeLigne(
  module: DefinitionModule,
  champs: readonly (DefinitionChamp | undefined)[],
  cellules: readonly string[],
): ValeursChamps {
  const valeurs: Record<string, unknown> = { est_exemple: false };
  champs.forEach((champ, colonne) => {
    const cellule = cellules[colonne];
    if (!champ || cellule === undefined) return;
    const texte = retirerProtection(cellule);
    // A figure no stored number keeps exactly stays as written; the import refuses it beforehand.
    valeurs[champ.cle] = TYPES_NOMBRE.has(champ.type) ? (nombreCsv(texte) ?? texte) : texte;
  });
  // Whatever the file says for a computed field, it is computed here from the other values.
  for (const champ of module.champs) {
    if (champ.type === 'calcule' && champ.calcule) valeurs[champ.cle] = champ.calcule(valeurs);
    else if (champ.auto && estVide(valeurs[champ.cle])) valeurs[champ.cle] = champ.auto();
  }
  return valeurs;
}

/** The first cell holding a figure no stored number keeps exactly, as a French sentence. */
export function celluleInexacte(
  champs: readonly (DefinitionChamp | undefined)[],
  lignes: readonly (readonly string[])[],
): string | undefined {
  for (const [rang, cellules] of lignes.entries()) {
    for (const [colonne, champ] of champs.entries()) {
      const cellule = cellules[colonne];
      if (!champ || cellule === undefined || !TYPES_NOMBRE.has(champ.type)) continue;
      if (nombreCsv(retirerProtection(cellule)) !== undefined) continue;
      // Line 1 is the heads.
      return `Ligne ${String(rang + 2)} : ${messageNombreInexact(champ.libelle)} Aucune ligne n'a été importée.`;
    }
  }
  return undefined;
}

// A spreadsheet on a French Windows saves its CSV in Windows-1252: a file that is not UTF-8 is
// read so, and shown before anything is stored.
async function lireFichier(fichier: Blob): Promise<{ texte: string; encodage: EncodageCsv } | undefined> {
  try {
    const octets = await fichier.arrayBuffer();
    const texte = decoderCsv(octets);
    if (texte !== undefined) return { texte, encodage: 'utf-8' };
    return { texte: new TextDecoder('windows-1252').decode(octets), encodage: 'windows-1252' };
  } catch {
    return undefined;
  }
}

export async function importerCsv(contexte: ContexteImport, fichier: Blob): Promise<ResultatImport> {
  if (!contexte.peutEcrire) return { message: MESSAGE_REFUS_IMPORT, importees: 0 };
  const lu = await lireFichier(fichier);
  if (lu === undefined) return { message: MESSAGE_ILLISIBLE, importees: 0 };
  const tableau = lireCsv(lu.texte).lignes;
  const [entetes, ...lignes] = tableau;
  if (!entetes || lignes.length === 0) return { message: MESSAGE_AUCUNE_DONNEE, importees: 0 };

  const { module, surProgression } = contexte;
  const champs = champsDesColonnes(module, entetes);
  const inexacte = celluleInexacte(champs, lignes);
  if (inexacte !== undefined) return { message: inexacte, importees: 0 };
  const anomalies = anomaliesImport(champs, lignes);
  if (lu.encodage !== 'utf-8' || anomalies.length > 0) {
    const demande = {
      encodage: lu.encodage,
      apercu: tableau.slice(0, LIGNES_APERCU + 1),
      anomalies,
      lignes: lignes.length,
    };
    if (!(await contexte.confirmer?.(demande))) return { message: MESSAGE_IMPORT_ANNULE, importees: 0 };
  }
  const valeurs = lignes.map((cellules) => enregistrementDeLigne(module, champs, cellules));
  const pas = Math.max(1, Math.ceil(lignes.length / NOMBRE_ETAPES_PROGRESSION));
  const progression = (faites: number, total: number) => {
    if (faites % pas === 0 || faites === total) surProgression?.(faites, total);
  };

  const resultat = await contexte.appareil.enregistrerLot(module.table, valeurs, contexte.utilisateur, progression);
  if (estAccepte(resultat)) {
    const ids = resultat.valeur.map((stocke) => String(stocke.id));
    return { message: messageImport(ids.length), importees: ids.length, ids };
  }
  const partiel = resultat.statut === 'refuse' ? (resultat.partiel ?? []) : [];
  if (partiel.length === 0) return { message: MESSAGE_ILLISIBLE, importees: 0 };
  return { message: MESSAGE_ILLISIBLE, importees: partiel.length, ids: partiel.map((stocke) => String(stocke.id)) };
}
