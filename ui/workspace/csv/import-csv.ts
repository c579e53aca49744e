import { estAccepte, type Appareil } from '../../core/appareil/appareil';
import type { DefinitionChamp, DefinitionModule, ValeursChamps } from '../../core/modules/types';
import { retirerProtection } from './format-csv';
import { decoderCsv, lireCsv } from './lecture-csv';

// Importing a CSV file into a module: columns matched to fields by key or label, numbers
// converted, computed and automatic values filled, and every row stored as a new record through
// the same device as the form, so that each gets its metadata and its journal entry. On this device's
// database the rows go in as one batch: all of them or, on a failure, none; sent to a main device,
// they go one by one and a row it refuses is skipped.

export const MESSAGE_REFUS_IMPORT = 'Rôle Lecteur : import CSV refusé.';
export const MESSAGE_AUCUNE_DONNEE = 'Le fichier CSV ne contient aucune donnée à importer.';
export const MESSAGE_ILLISIBLE = "Impossible de lire ce fichier CSV. Vérifiez l'encodage UTF-8 et les colonnes.";
export const messageImport = (n: number) => `${String(n)} ligne(s) importée(s) depuis le fichier CSV.`;

// Progress is told about a hundred times over a whole import, not at every row, so that
// redrawing it costs nothing next to the rows themselves.
export const NOMBRE_ETAPES_PROGRESSION = 100;

export interface ContexteImport {
  readonly module: DefinitionModule;
  readonly peutEcrire: boolean;
  readonly appareil: Appareil;
  readonly utilisateur: string;
  readonly surProgression?: (faites: number, total: number) => void;
}

export interface ResultatImport {
  readonly message: string;
  /** Rows stored. Sent to a main device one by one, some may be stored before a failure stops the import. */
  readonly importees: number;
}

const TYPES_NOMBRE = new Set(['entier', 'decimal', 'montant']);
const NOMBRE_DECIMAL = /^[+-]?(\d+\.?\d*|\.\d+)(e[+-]?\d+)?$/i;

// "12 500" → 12500, "12,5" → 12.5 (decimals kept, even in an amount), "abc" or empty → 0.
export function nombreCsv(cellule: string): number {
  const texte = cellule.replace(/\s/g, '').replace(',', '.');
  const nombre = NOMBRE_DECIMAL.test(texte) ? Number(texte) : NaN;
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
    valeurs[champ.cle] = TYPES_NOMBRE.has(champ.type) ? nombreCsv(texte) : texte;
  });
  // Whatever the file says for a computed field, it is computed here from the other values.
  for (const champ of module.champs) {
    if (champ.type === 'calcule' && champ.calcule) valeurs[champ.cle] = champ.calcule(valeurs);
    else if (champ.auto && estVide(valeurs[champ.cle])) valeurs[champ.cle] = champ.auto();
  }
  return valeurs;
}

async function lireFichier(fichier: Blob): Promise<string | undefined> {
  try {
    return decoderCsv(await fichier.arrayBuffer());
  } catch {
    return undefined;
  }
}

export async function importerCsv(contexte: ContexteImport, fichier: Blob): Promise<ResultatImport> {
  if (!contexte.peutEcrire) return { message: MESSAGE_REFUS_IMPORT, importees: 0 };
  const texte = await lireFichier(fichier);
  if (texte === undefined) return { message: MESSAGE_ILLISIBLE, importees: 0 };
  const [entetes, ...lignes] = lireCsv(texte).lignes;
  if (!entetes || lignes.length === 0) return { message: MESSAGE_AUCUNE_DONNEE, importees: 0 };

  const { module, surProgression } = contexte;
  const champs = champsDesColonnes(module, entetes);
  const valeurs = lignes.map((cellules) => enregistrementDeLigne(module, champs, cellules));
  const pas = Math.max(1, Math.ceil(lignes.length / NOMBRE_ETAPES_PROGRESSION));
  const progression = (faites: number, total: number) => {
    if (faites % pas === 0 || faites === total) surProgression?.(faites, total);
  };

  const resultat = await contexte.appareil.enregistrerLot(module.table, valeurs, contexte.utilisateur, progression);
  if (estAccepte(resultat)) {
    return { message: messageImport(resultat.valeur.length), importees: resultat.valeur.length };
  }
  return { message: MESSAGE_ILLISIBLE, importees: resultat.statut === 'refuse' ? (resultat.partiel?.length ?? 0) : 0 };
}
