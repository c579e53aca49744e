// Runs inside Chromium: sync packages and encrypted backups over the real IndexedDB and WebCrypto,
// each beside a bare anchor measured in the same page so that a loaded machine shows as such.
import { baseLocale } from '../../../ui/core/donnees/base-locale';
import { lireTombstones } from '../../../ui/core/donnees/tombstones';
import type { Enregistrement } from '../../../ui/core/donnees/types';
import { listeModules } from '../../../ui/core/modules/liste-modules';
import { ITERATIONS_PBKDF2 } from '../../../ui/core/comptes/derivation';
import { chiffrer, dechiffrer } from '../../../ui/core/sauvegarde/enveloppe';
import { lireChampsEnveloppe, octetsEnveloppe } from '../../../ui/core/sauvegarde/octets-enveloppe';
import { octetsVersBase64 } from '../../../ui/core/hote/base64';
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
const ENTETE_NU = { version: 1, algorithme: 'AES-256-GCM', kdf: 'PBKDF2-SHA-256', iterations: ITERATIONS_PBKDF2 };
const ESSAIS_EXPORT = 5;
const CHEMIN_HOTE = '/Documents/KORVEL Scenarel Pro/sauvegarde.korvel.json';

interface Base64Natif {
  toBase64: (this: Uint8Array) => string;
}

// Where the export's file goes: a plain browser's download, or the program's window, whose host
// takes the file through its text channel. The window's host is stood in for by an invoke that
// answers at once: what it does with the text is outside the page.
type Destination = 'telechargement' | 'hote';

// The bare write of the finished file to each destination: one Blob of its bytes for a download,
// the engine's base64 of them for the host's channel.
const ecritureNue: Record<Destination, (fichier: Uint8Array<ArrayBuffer>) => unknown> = {
  telechargement: (fichier) => new Blob([fichier], { type: 'application/json' }),
  hote: (fichier) => (Uint8Array.prototype as unknown as Base64Natif).toBase64.call(fichier),
};

function installerHote(destination: Destination): () => void {
  if (destination === 'telechargement') return () => undefined;
  window.__KORVEL__ = { core: { invoke: () => Promise.resolve(CHEMIN_HOTE) } };
  return () => delete window.__KORVEL__;
}

// The key and the clear bytes of the tables side by side: the browser derives off the page's
// thread, so a sound export waits for the longer of the two only.
function cleEtClairNus(): Promise<[CryptoKey, Uint8Array<ArrayBuffer>]> {
  return Promise.all([deriverNu(), lireToutNu().then((tables) => new TextEncoder().encode(JSON.stringify(tables)))]);
}

// The floor of an export: the derivation, one read of the tables and their JSON side by side, one
// AES-GCM of those bytes and the bare write of the same file (its bytes prepared beforehand:
// laying out the file format is ours, not the floor's).
async function ancreExportSauvegarde(destination: Destination): Promise<{ ms: number; octetsChiffres: number }> {
  const enveloppe = await chiffrer(JSON.stringify(await contenuSauvegarde(new Date())), PHRASE);
  const fichier = octetsEnveloppe(enveloppe);
  const debut = performance.now();
  const [cle, clair] = await cleEtClairNus();
  const chiffre = await crypto.subtle.encrypt({ name: 'AES-GCM', iv: IV_NU }, cle, clair);
  ecritureNue[destination](fichier);
  return { ms: performance.now() - debut, octetsChiffres: chiffre.byteLength };
}

// Ours and the floor in turns, the same number of times each, so that a burst of load on the
// machine falls on both; the figures are compared as medians.
async function mesurerExportSauvegarde(destination: Destination) {
  const retirerHote = installerHote(destination);
  const exportMs: number[] = [];
  const ancreMs: number[] = [];
  let octetsChiffres = 0;
  try {
    for (let essai = 0; essai < ESSAIS_EXPORT; essai++) {
      const ancre = await ancreExportSauvegarde(destination);
      ancreMs.push(ancre.ms);
      octetsChiffres = ancre.octetsChiffres;
      const debut = performance.now();
      const exporte = await exporterSauvegarde(PHRASE);
      exportMs.push(performance.now() - debut);
      if (!exporte.ok) throw new Error(exporte.message);
    }
  } finally {
    retirerHote();
  }
  return { exportMs, ancreMs, octetsChiffres };
}

// One export alone, or the least a sound export must hold at once: the records read, their JSON
// and its bytes, the ciphertext, the file's bytes laid out once and what the destination takes
// (a Blob, or base64), for a peak of memory measured from outside the page.
async function exporterUneFois(destination: Destination): Promise<void> {
  const retirerHote = installerHote(destination);
  try {
    const exporte = await exporterSauvegarde(PHRASE);
    if (!exporte.ok) throw new Error(exporte.message);
  } finally {
    retirerHote();
  }
}

async function ancreMemoireExport(destination: Destination): Promise<void> {
  const [cle, clair] = await cleEtClairNus();
  const chiffre = new Uint8Array(await crypto.subtle.encrypt({ name: 'AES-GCM', iv: IV_NU }, cle, clair));
  const fichier = octetsEnveloppe({ ...ENTETE_NU, sel: new Uint8Array(16), iv: IV_NU, donnees: chiffre });
  ecritureNue[destination](fichier);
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

async function mesurerRestauration() {
  const enveloppe = await chiffrer(JSON.stringify(await contenuSauvegarde(new Date())), PHRASE);
  const texte = new TextDecoder().decode(octetsEnveloppe(enveloppe));
  const ancreMs = await ancreRestaurationSauvegarde();
  const debut = performance.now();
  const message = await restaurerSauvegarde(texte, PHRASE, 'banc');
  return { restaurationMs: performance.now() - debut, ancreMs, message, octets: texte.length };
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
  ecritureNue.telechargement(fichier);
  etape('Blob du téléchargement');
  octetsVersBase64(fichier);
  etape('base64 pour l’hôte');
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
      mesurerExportSauvegarde: typeof mesurerExportSauvegarde;
      mesurerRestauration: typeof mesurerRestauration;
      exporterUneFois: typeof exporterUneFois;
      ancreMemoireExport: typeof ancreMemoireExport;
      detaillerSauvegarde: typeof detaillerSauvegarde;
    };
  }
}

window.korvelMesuresSynchro = {
  remplir,
  mesurerExportPaquet,
  mesurerImportPaquet,
  mesurerExportSauvegarde,
  mesurerRestauration,
  exporterUneFois,
  ancreMemoireExport,
  detaillerSauvegarde,
};
