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
import { aUnIdTexte, fusionner, type ConflitSync } from './fusion';
import { nouvelUuid } from '../donnees/uuid';
import { cleTombstone } from '../donnees/tombstones';
import { journaliser } from '../journal/journaliser';
import { lireBases, retenirBases, type BasesEchange } from './bases-echange';
import { detailFusion, fusionnerChamps } from './fusion-champs';
import { versionOuUn } from './resolution';

import { appliquerTombstones } from './tombstones-recus';
import { messageNombreInexactPaquet, premierNombreInexact } from './nombres-json';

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
  await retenirBases(paquet.tables);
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

interface EditionsConcurrentes {
  fusions: { fusionne: Enregistrement; champs: readonly string[] }[];
  conflits: ConflitSync[];
  // What the rule by version number then decides.
  restants: unknown[];
}

const versionDe = (enregistrement: Enregistrement) => versionOuUn(enregistrement);

// Records both sides changed since their last exchange: merged field by field, or a conflict when
// a field changed on both sides. Without this a newer version from the other side would replace
// this side's edit unseen.
function editionsConcurrentes(
  table: string,
  locaux: readonly Enregistrement[],
  entrants: readonly unknown[],
  bases: BasesEchange,
): EditionsConcurrentes {
  const parId = new Map(locaux.map((enregistrement) => [enregistrement.id as string, enregistrement]));
  const resultat: EditionsConcurrentes = { fusions: [], conflits: [], restants: [] };
  for (const distant of entrants) {
    const local = aUnIdTexte(distant) ? parId.get(distant.id) : undefined;
    const base = aUnIdTexte(distant) ? bases.get(cleTombstone(table, distant.id)) : undefined;
    if (!aUnIdTexte(distant) || !local || !base) {
      resultat.restants.push(distant);
      continue;
    }
    const vBase = versionDe(base);
    if (versionDe(local) <= vBase || versionDe(distant) <= vBase) {
      resultat.restants.push(distant);
      continue;
    }
    const issue = fusionnerChamps(base, local, distant);
    if (issue.issue === 'conflit') resultat.conflits.push({ table, id: distant.id, local, distant, source: 'paquet' });
    else if (issue.issue === 'fusion') {
      resultat.fusions.push({
        fusionne: {
          ...issue.enregistrement,
          version_enregistrement: Math.max(versionDe(local), versionDe(distant)) + 1,
          op_uuid: nouvelUuid(),
          modifie_le: new Date().toISOString(),
        },
        champs: issue.champs,
      });
    }
  }
  return resultat;
}

// A merge is this side's write: journaled, unlike the other side's records stored as they came.
async function enregistrerFusion(
  table: string,
  fusionne: Enregistrement,
  champs: readonly string[],
  utilisateur: string,
): Promise<void> {
  await journaliser(
    utilisateur,
    'MODIFICATION',
    `${table}:${fusionne.id}`,
    `version=${fusionne.version_enregistrement};${detailFusion(champs)}`,
    {
      tables: [table],
      ecrire: async (ecriture) => {
        await ecriture.objectStore(table).put(fusionne);
      },
    },
  );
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
  // Refused before anything is applied: a figure read back changed would be stored changed.
  const inexact = premierNombreInexact(texte);
  if (inexact !== undefined) return { ok: false, message: messageNombreInexactPaquet(inexact) };
  try {
    const paquet = lirePaquet(texte);
    if (Array.isArray(paquet.tombstones) && paquet.tombstones.length > 0) {
      bilan.supprimes = await appliquerTombstones(paquet.tombstones, utilisateur);
    }
    const bases = await lireBases();
    const echanges: Record<string, unknown[]> = {};
    for (const table of tablesDonnees) {
      const entrants = paquet.tables[table];
      if (!Array.isArray(entrants)) continue;
      const locaux = await lireTable<Enregistrement>(table);
      const concurrents = editionsConcurrentes(table, locaux, entrants, bases);
      for (const { fusionne, champs } of concurrents.fusions) {
        await enregistrerFusion(table, fusionne, champs, utilisateur);
      }
      conflits.push(...concurrents.conflits);
      const fusion = fusionner(locaux, concurrents.restants, table);
      await stockerTelsQuels(table, [...fusion.ajoutes, ...fusion.remplaces]);
      bilan.ajoutes += fusion.ajoutes.length;
      bilan.remplaces += fusion.remplaces.length + concurrents.fusions.length;
      conflits.push(...fusion.conflits);
      echanges[table] = entrants;
    }
    await retenirBases(echanges);
  } catch {
    return { ok: false, message: MESSAGE_PAQUET_INVALIDE };
  }
  bilan.conflits = conflits.length;
  file.ajouter(conflits);
  return { ok: true, bilan, message: messageImport(bilan) };
}
