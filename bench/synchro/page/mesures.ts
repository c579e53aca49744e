// Runs inside Chromium: sync packages and encrypted backups over the real IndexedDB and WebCrypto,
// each beside a bare anchor measured in the same page so that a loaded machine shows as such.
import { baseLocale } from '../../../ui/core/donnees/base-locale';
import { lireTombstones } from '../../../ui/core/donnees/tombstones';
import type { Enregistrement } from '../../../ui/core/donnees/types';
import { listeModules } from '../../../ui/core/modules/liste-modules';
import { ITERATIONS_PBKDF2 } from '../../../ui/core/comptes/derivation';
import { chiffrer, dechiffrer } from '../../../ui/core/sauvegarde/enveloppe';
import { lireChampsEnveloppe, octetsEnveloppe } from '../../../ui/core/sauvegarde/octets-enveloppe';
import { base64VersOctets, octetsVersBase64 } from '../../../ui/core/hote/base64';
import { contenuSauvegarde, exporterSauvegarde, restaurerSauvegarde } from '../../../ui/core/sauvegarde/sauvegarde';
import { construirePaquet, exporterPaquet, importerPaquet } from '../../../ui/core/synchro/paquet';
import { ficheNeuve } from '../../outils/fiche-neuve';

const PHRASE = 'rideau-rouge-2026';
const TABLES = listeModules.map((module) => module.table);

// The modules' own sample records, cycled over the five tables, each made unique by its rank, with
// the metadata a saved record carries.
function enregistrementsExemple(nombre: number): Record<string, Enregistrement[]> {
  const tables: Record<string, Enregistrement[]> = Object.fromEntries(TABLES.map((table) => [table, []]));
  const maintenant = new Date().toISOString();
  for (let rang = 0; rang < nombre; rang++) {
    const module = listeModules[rang % listeModules.length];
    if (!module) continue;
    const exemple = module.exemples[Math.floor(rang / listeModules.length) % module.exemples.length] ?? {};
    const valeurs: Record<string, unknown> = {};
    for (const [cle, valeur] of Object.entries(exemple)) {
      valeurs[cle] = typeof valeur === 'string' && valeur !== '' ? `${valeur} ${rang}` : valeur;
    }
    tables[module.table]?.push(ficheNeuve(valeurs, maintenant) as unknown as Enregistrement);
  }
  return tables;
}

// One bare transaction per table: the floor of putting these records on disk.
async function ecrireNu(tables: Record<string, Enregistrement[]>): Promise<number> {
  const base = await baseLocale();
  const debut = performance.now();
  for (const table of TABLES) {
    const ecriture = base.transaction(table, 'readwrite');
    await Promise.all([...(tables[table] ?? []).map((e) => ecriture.store.put(e)), ecriture.done]);
  }
  return performance.now() - debut;
}

async function viderTables(): Promise<void> {
  const base = await baseLocale();
  for (const table of TABLES) await base.clear(table);
}

async function remplir(nombre: number): Promise<void> {
  await viderTables();
  await ecrireNu(enregistrementsExemple(nombre));
}

// Reading every table and the two-space JSON of the same records: what any export must do.
async function ancreExport(): Promise<number> {
  const base = await baseLocale();
  const debut = performance.now();
  const tables: Record<string, unknown[]> = {};
  for (const table of TABLES) tables[table] = await base.getAll(table);
  JSON.stringify(tables, null, 2);
  return performance.now() - debut;
}

async function mesurerExportPaquet(): Promise<{ dureeMs: number; ancreMs: number; ok: boolean }> {
  const ancreMs = await ancreExport();
  const debut = performance.now();
  const resultat = await exporterPaquet();
  return { dureeMs: performance.now() - debut, ancreMs, ok: resultat.ok };
}

// The package of what is stored, then the tables emptied: the import adds every record, the case
// of a new installation receiving a whole troupe's records.
async function mesurerImportPaquet(nombre: number) {
  const base = await baseLocale();
  const tables: Record<string, Enregistrement[]> = {};
  for (const table of TABLES) tables[table] = (await base.getAll(table)) as Enregistrement[];
  const texte = JSON.stringify(construirePaquet(tables, await lireTombstones(), new Date()), null, 2);
  await viderTables();
  const debutAncre = performance.now();
  await ecrireNu((JSON.parse(texte) as { tables: Record<string, Enregistrement[]> }).tables);
  const ancreMs = performance.now() - debutAncre;
  await viderTables();
  const debut = performance.now();
  const resultat = await importerPaquet(texte, 'banc');
  const dureeMs = performance.now() - debut;
  const ajoutes = resultat.ok ? resultat.bilan.ajoutes : -1;
  if (ajoutes !== nombre) throw new Error(`import du paquet : ${JSON.stringify(resultat)}`);
  return { dureeMs, ancreMs, octets: texte.length };
}

// The derivation alone, straight through WebCrypto with the backup's iteration count, giving the
// AES key the bare anchors encrypt and decrypt with.
async function deriverNu(): Promise<CryptoKey> {
  const cle = await crypto.subtle.importKey('raw', new TextEncoder().encode(PHRASE), 'PBKDF2', false, ['deriveKey']);
  return crypto.subtle.deriveKey(
    {
      name: 'PBKDF2',
      hash: 'SHA-256',
      salt: crypto.getRandomValues(new Uint8Array(16)),
      iterations: ITERATIONS_PBKDF2,
    },
    cle,
    { name: 'AES-GCM', length: 256 },
    false,
    ['encrypt', 'decrypt'],
  );
}

async function lireToutNu(): Promise<Record<string, Enregistrement[]>> {
  const base = await baseLocale();
  const lecture = base.transaction(TABLES);
  const listes = await Promise.all(TABLES.map((table) => lecture.objectStore(table).getAll()));
  return Object.fromEntries(TABLES.map((table, rang) => [table, listes[rang] as Enregistrement[]]));
}

// The same tables replaced in one bare transaction, as the restore does: cleared, then put.
async function remplacerNu(tables: Record<string, Enregistrement[]>): Promise<void> {
  const base = await baseLocale();
  const ecriture = base.transaction(TABLES, 'readwrite');
  await Promise.all([
    ...TABLES.flatMap((table) => {
      const magasin = ecriture.objectStore(table);
      return [magasin.clear(), ...(tables[table] ?? []).map((e) => magasin.put(e))];
    }),
    ecriture.done,
  ]);
}

const IV_NU = new Uint8Array(12);

interface Base64Natif {
  toBase64: (this: Uint8Array) => string;
}

// The floor of an export: the derivation, one read of the tables, their JSON, one AES-GCM of those
// bytes and the bare write of the same file, the engine's base64 of its bytes that the host's
// channel carries (those bytes prepared beforehand: laying out the file format is ours).
async function ancreExportSauvegarde(): Promise<{ ms: number; octetsChiffres: number }> {
  const enveloppe = await chiffrer(JSON.stringify(await contenuSauvegarde(new Date())), PHRASE);
  const fichier = octetsEnveloppe(enveloppe);
  const debut = performance.now();
  const cle = await deriverNu();
  const clair = new TextEncoder().encode(JSON.stringify(await lireToutNu()));
  const chiffre = await crypto.subtle.encrypt({ name: 'AES-GCM', iv: IV_NU }, cle, clair);
  (Uint8Array.prototype as unknown as Base64Natif).toBase64.call(fichier);
  return { ms: performance.now() - debut, octetsChiffres: chiffre.byteLength };
}

// The floor of a restore: the derivation, one AES-GCM decryption of the same bytes, their JSON
// read back and the bare write of every record. Preparing the encrypted bytes is not counted.
async function ancreRestaurationSauvegarde(): Promise<number> {
  const debutCle = performance.now();
  const cle = await deriverNu();
  const cleMs = performance.now() - debutCle;
  const clair = new TextEncoder().encode(JSON.stringify(await lireToutNu()));
  const chiffre = await crypto.subtle.encrypt({ name: 'AES-GCM', iv: IV_NU }, cle, clair);
  const debut = performance.now();
  const relu = await crypto.subtle.decrypt({ name: 'AES-GCM', iv: IV_NU }, cle, chiffre);
  await remplacerNu(JSON.parse(new TextDecoder().decode(relu)) as Record<string, Enregistrement[]>);
  return cleMs + performance.now() - debut;
}

async function mesurerSauvegarde() {
  const ancre = await ancreExportSauvegarde();
  const debutExport = performance.now();
  const exporte = await exporterSauvegarde(PHRASE);
  const exportMs = performance.now() - debutExport;
  if (!exporte.ok) throw new Error(exporte.message);
  // The same file the export wrote, built again for the restore (the download keeps no copy).
  const enveloppe = await chiffrer(JSON.stringify(await contenuSauvegarde(new Date())), PHRASE);
  const texte = new TextDecoder().decode(octetsEnveloppe(enveloppe));
  const ancreRestaurationMs = await ancreRestaurationSauvegarde();
  const debutRestauration = performance.now();
  const message = await restaurerSauvegarde(texte, PHRASE, 'banc');
  const restaurationMs = performance.now() - debutRestauration;
  return {
    exportMs,
    ancreExportMs: ancre.ms,
    restaurationMs,
    ancreRestaurationMs,
    message,
    octets: texte.length,
    octetsChiffres: ancre.octetsChiffres,
  };
}

// Where a backup's time goes, step by step, on the same records.
async function detaillerSauvegarde(): Promise<Record<string, number>> {
  const etapes: Record<string, number> = {};
  let debut = performance.now();
  const etape = (nom: string) => {
    const maintenant = performance.now();
    etapes[nom] = Math.round(maintenant - debut);
    debut = maintenant;
  };
  const contenu = await contenuSauvegarde(new Date());
  etape('lecture des tables');
  const clair = JSON.stringify(contenu);
  etape('JSON du contenu');
  const enveloppe = await chiffrer(clair, PHRASE);
  etape('dérivation + chiffrement');
  const fichier = octetsEnveloppe(enveloppe);
  etape('octets de l’enveloppe');
  const base64 = octetsVersBase64(fichier);
  etape('base64 pour l’hôte');
  base64VersOctets(base64);
  etape('octets du téléchargement');
  const texte = new TextDecoder().decode(fichier);
  etape('texte du fichier relu');
  lireChampsEnveloppe(texte);
  etape('listes d’octets relues');
  const relu = await dechiffrer(texte, PHRASE);
  etape('lecture + dérivation + déchiffrement');
  JSON.parse(relu);
  etape('JSON relu');
  return etapes;
}

declare global {
  interface Window {
    korvelMesuresSynchro: {
      remplir: typeof remplir;
      mesurerExportPaquet: typeof mesurerExportPaquet;
      mesurerImportPaquet: typeof mesurerImportPaquet;
      mesurerSauvegarde: typeof mesurerSauvegarde;
      detaillerSauvegarde: typeof detaillerSauvegarde;
    };
  }
}

window.korvelMesuresSynchro = {
  remplir,
  mesurerExportPaquet,
  mesurerImportPaquet,
  mesurerSauvegarde,
  detaillerSauvegarde,
};
