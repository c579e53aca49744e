// Sync packages: every module record (training records excepted) and every remembered deletion,
// carried by hand to another installation and merged there by version number.
import { baseLocale } from '../donnees/base-locale';
import { lireTable } from '../donnees/lectures';
import { lireTombstones } from '../donnees/tombstones';
import type { Enregistrement, Tombstone } from '../donnees/types';
import { texteVersBase64 } from '../hote/base64';
import { enregistrerFichier } from '../hote/enregistrer-fichier';
import { identiteApplication } from '../identite/identite-application';
import { tablesDonnees } from '../donnees/tables-donnees';
import { fileConflits, type FileConflits } from './file-conflits';
import { fusionner, type ConflitSync } from './fusion';
import { appliquerTombstones } from './tombstones-recus';

export const MESSAGE_PAQUET_INVALIDE = 'Fichier de synchronisation invalide.';

export interface PaquetSync {
  version_format: 1;
  appareil_emetteur: string;
  genere_le: string;
  tables: Record<string, Enregistrement[]>;
  tombstones: Tombstone[];
}

export function nomFichierPaquet(ms: number, codeCourt: string = identiteApplication.codeCourt): string {
  return `sync-${codeCourt.toLowerCase()}-${ms}.json`;
}

// Any short label that stays the same on this installation; the receiving side never reads it.
export function appareilEmetteur(): string {
  return `${identiteApplication.codeCourt.toLowerCase()}-appareil-principal`;
}

export function construirePaquet(
  tables: Readonly<Record<string, readonly Enregistrement[]>>,
  tombstones: readonly Tombstone[],
  maintenant: Date,
): PaquetSync {
  const contenu: Record<string, Enregistrement[]> = {};
  for (const table of tablesDonnees) {
    contenu[table] = (tables[table] ?? []).filter(
      (enregistrement) => (enregistrement.est_formation as unknown) !== true,
    );
  }
  return {
    version_format: 1,
    appareil_emetteur: appareilEmetteur(),
    genere_le: maintenant.toISOString(),
    tables: contenu,
    tombstones: [...tombstones],
  };
}

export async function exporterPaquet(): Promise<{ ok: boolean; message: string }> {
  const tables: Record<string, Enregistrement[]> = {};
  for (const table of tablesDonnees) tables[table] = await lireTable<Enregistrement>(table);
  const maintenant = new Date();
  const paquet = construirePaquet(tables, await lireTombstones(), maintenant);
  const enregistrement = await enregistrerFichier({
    nomFichier: nomFichierPaquet(maintenant.getTime()),
    typeMime: 'application/json',
    contenuBase64: texteVersBase64(JSON.stringify(paquet, null, 2)),
    ouvrirApres: false,
  });
  if (!enregistrement.ok) return enregistrement;
  const n = paquet.tombstones.length;
  return {
    ok: true,
    message: `Paquet de synchronisation exporté (incluant ${n} suppression(s)). ${enregistrement.message}`,
  };
}

export interface BilanImport {
  ajoutes: number;
  remplaces: number;
  supprimes: number;
  conflits: number;
}

export function messageImport(bilan: BilanImport): string {
  return `Synchronisation : ${bilan.ajoutes} ajouté(s), ${bilan.remplaces} mis à jour, ${bilan.supprimes} supprimé(s), ${bilan.conflits} conflit(s) à arbitrer.`;
}

function lirePaquet(texte: string): { tables: Record<string, unknown>; tombstones: unknown } {
  const valeur: unknown = JSON.parse(texte);
  if (typeof valeur !== 'object' || valeur === null || Array.isArray(valeur)) throw new Error(MESSAGE_PAQUET_INVALIDE);
  const paquet = valeur as Record<string, unknown>;
  const tables = paquet['tables'];
  if (tables !== undefined && (typeof tables !== 'object' || tables === null || Array.isArray(tables))) {
    throw new Error(MESSAGE_PAQUET_INVALIDE);
  }
  return { tables: (tables ?? {}) as Record<string, unknown>, tombstones: paquet['tombstones'] };
}

async function stockerTelsQuels(table: string, enregistrements: readonly Enregistrement[]): Promise<void> {
  if (enregistrements.length === 0) return;
  const base = await baseLocale();
  const ecriture = base.transaction(table, 'readwrite');
  const magasin = ecriture.objectStore(table);
  await Promise.all([...enregistrements.map((enregistrement) => magasin.put(enregistrement)), ecriture.done]);
}

export type ResultatImport = { ok: true; bilan: BilanImport; message: string } | { ok: false; message: string };

// Records keep the metadata they came with and get no journal entry: they are the other side's
// writes, already journaled there. What was written before a failure stays written.
export async function importerPaquet(
  texte: string,
  utilisateur: string,
  file: FileConflits = fileConflits,
): Promise<ResultatImport> {
  const bilan: BilanImport = { ajoutes: 0, remplaces: 0, supprimes: 0, conflits: 0 };
  const conflits: ConflitSync[] = [];
  try {
    const paquet = lirePaquet(texte);
    if (Array.isArray(paquet.tombstones) && paquet.tombstones.length > 0) {
      bilan.supprimes = await appliquerTombstones(paquet.tombstones, utilisateur);
    }
    for (const table of tablesDonnees) {
      const entrants = paquet.tables[table];
      if (!Array.isArray(entrants)) continue;
      const fusion = fusionner(await lireTable<Enregistrement>(table), entrants, table);
      await stockerTelsQuels(table, [...fusion.ajoutes, ...fusion.remplaces]);
      bilan.ajoutes += fusion.ajoutes.length;
      bilan.remplaces += fusion.remplaces.length;
      conflits.push(...fusion.conflits);
    }
  } catch {
    return { ok: false, message: MESSAGE_PAQUET_INVALIDE };
  }
  bilan.conflits = conflits.length;
  file.ajouter(conflits);
  return { ok: true, bilan, message: messageImport(bilan) };
}
