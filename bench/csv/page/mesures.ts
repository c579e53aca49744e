// Runs inside Chromium: the module's CSV import and export over the real IndexedDB and WebCrypto,
// each beside a bare anchor measured in the same page so that a loaded machine shows as such.
import {
  baseLocale,
  CHAMP_SEQUENCE_JOURNAL,
  declarationsTables,
  TABLE_JOURNAL,
} from '../../../ui/core/donnees/base-locale';
import { lireTeteJournal } from '../../../ui/core/journal/stockage-journal';
import { listeModules } from '../../../ui/core/modules/liste-modules';
import type { DefinitionModule, ValeursChamps } from '../../../ui/core/modules/types';
import { texteCsv } from '../../../ui/workspace/csv/ecriture-csv';
import { exporterCsv } from '../../../ui/workspace/csv/export-csv';
import { importerCsv, type ImportAConfirmer } from '../../../ui/workspace/csv/import-csv';
// The main device as the shell builds it: the import is measured on the path it takes.
import { appareilsPrincipal } from '../../../ui/coquille/demarrage/appareils';
import { baseIndexedDb } from '../../../ui/core/appareil/appareil-local';
import { ficheNeuve } from '../../outils/fiche-neuve';

const JOURNAL: string[] = [TABLE_JOURNAL];
const BASE_ANCRE = 'korvel_banc_ancre';

function moduleUn(): DefinitionModule {
  const module = listeModules[0];
  if (!module) throw new Error('module 1 absent');
  return module;
}

// Only free texts take the row number: a date or a list value with a number after it is a cell
// the form would refuse, and the import would stop to ask instead of storing the file.
const TYPES_TEXTE_LIBRE = new Set(['texte', 'textarea']);

// The module's own sample records, cycled, each free text made unique by its row number.
function lignesExemple(module: DefinitionModule, nombre: number): ValeursChamps[] {
  const textesLibres = new Set(module.champs.filter((c) => TYPES_TEXTE_LIBRE.has(c.type)).map((c) => c.cle));
  return Array.from({ length: nombre }, (_, rang) => {
    const exemple = module.exemples[rang % module.exemples.length] ?? {};
    const valeurs: Record<string, unknown> = {};
    for (const [cle, valeur] of Object.entries(exemple)) {
      if (cle === 'id') continue;
      valeurs[cle] =
        textesLibres.has(cle) && typeof valeur === 'string' && valeur !== '' ? `${valeur} ${rang}` : valeur;
    }
    return valeurs;
  });
}

async function sequenceJournal(): Promise<number> {
  const base = await baseLocale();
  return (await lireTeteJournal(base.transaction(JOURNAL))).sequence;
}

async function mesurerImport(nombre: number) {
  const module = moduleUn();
  const fichier = new Blob([texteCsv(module, lignesExemple(module, nombre))]);
  const avant = await sequenceJournal();
  let progressions = 0;
  // A clean UTF-8 file must go in without a question: one asked is refused and told in the result.
  let question: ImportAConfirmer | undefined;
  const debut = performance.now();
  const resultat = await importerCsv(
    {
      module,
      peutEcrire: true,
      appareil: appareilsPrincipal().reel,
      utilisateur: 'banc',
      surProgression: () => {
        progressions += 1;
      },
      confirmer: (demande) => {
        question = demande;
        return Promise.resolve(false);
      },
    },
    fichier,
  );
  const dureeMs = performance.now() - debut;
  return {
    dureeMs,
    importees: resultat.importees,
    entreesJournal: (await sequenceJournal()) - avant,
    progressions,
    message: resultat.message,
    question:
      question === undefined
        ? undefined
        : { encodage: question.encodage, anomalies: question.anomalies.length, premiere: question.anomalies[0] },
  };
}

// A database of the module's table and the journal, declared as the program declares them (the
// same key paths and indexes): the bare anchor pays the same index upkeep the import does.
function ouvrirBaseAncre(): Promise<IDBDatabase> {
  const declarations = declarationsTables().filter(({ nom }) => nom === moduleUn().table || nom === TABLE_JOURNAL);
  return new Promise((resoudre, rejeter) => {
    indexedDB.deleteDatabase(BASE_ANCRE);
    const requete = indexedDB.open(BASE_ANCRE, 1);
    requete.onupgradeneeded = () => {
      for (const { nom, clePrimaire, index } of declarations) {
        const magasin = requete.result.createObjectStore(nom, { keyPath: clePrimaire });
        for (const champ of index) magasin.createIndex(champ, champ);
      }
    };
    requete.onsuccess = () => {
      resoudre(requete.result);
    };
    requete.onerror = () => {
      rejeter(requete.error ?? new Error('ouverture de la base refusée'));
    };
  });
}

const octetsVersHexNu = (octets: ArrayBuffer) =>
  Array.from(new Uint8Array(octets), (octet) => octet.toString(16).padStart(2, '0')).join('');

// The floor of the import's one batch: the same records (with the metadata a saved record carries)
// and as many journal entries, each SHA-256 chained to the one before it (digests awaited in turn,
// since each needs the previous hash), then all of them put in one bare readwrite transaction. No
// parsing, no reads, no checks, no lock.
async function mesurerAncreImport(nombre: number) {
  const module = moduleUn();
  const lignes = lignesExemple(module, nombre);
  const base = await ouvrirBaseAncre();
  const encodeur = new TextEncoder();
  const debut = performance.now();
  let precedent = '0'.repeat(64);
  const maintenant = new Date().toISOString();
  const enregistrements = lignes.map((ligne) => ficheNeuve(ligne, maintenant));
  const entrees = [];
  for (const [rang, { id }] of enregistrements.entries()) {
    const contenu = { horodatage: maintenant, utilisateur: 'banc', action: 'CREATION', cible: `${module.table}:${id}` };
    const texte = `${precedent}|${maintenant}|banc|CREATION|${contenu.cible}|version=1`;
    const courant = octetsVersHexNu(await crypto.subtle.digest('SHA-256', encodeur.encode(texte)));
    entrees.push({
      id: crypto.randomUUID(),
      ...contenu,
      details: 'version=1',
      hash_precedent: precedent,
      hash_courant: courant,
      [CHAMP_SEQUENCE_JOURNAL]: rang + 1,
    });
    precedent = courant;
  }
  const transaction = base.transaction([module.table, TABLE_JOURNAL], 'readwrite');
  const lignesAncre = transaction.objectStore(module.table);
  const journalAncre = transaction.objectStore(TABLE_JOURNAL);
  for (const enregistrement of enregistrements) lignesAncre.put(enregistrement);
  for (const entree of entrees) journalAncre.add(entree);
  await new Promise<void>((resoudre, rejeter) => {
    transaction.oncomplete = () => {
      resoudre();
    };
    transaction.onerror = () => {
      rejeter(transaction.error ?? new Error('transaction refusée'));
    };
  });
  const dureeMs = performance.now() - debut;
  base.close();
  return { dureeMs };
}

// The same rows through 5,000 bare saves of the core, one after the other: the import's own share
// (reading the file, matching columns, progress) is what it takes beyond this.
async function mesurerEnregistrementsNus(nombre: number) {
  const module = moduleUn();
  const lignes = lignesExemple(module, nombre);
  const debut = performance.now();
  for (const ligne of lignes) await baseIndexedDb.enregistrer(module.table, ligne, 'banc', false);
  return { dureeMs: performance.now() - debut };
}

// The file is handed to a stand-in for the host's save: the figure is the CSV and its encoding.
async function mesurerExport(nombre: number) {
  const module = moduleUn();
  const lignes = lignesExemple(module, nombre);
  let octets = 0;
  const debut = performance.now();
  const resultat = await exporterCsv(module, lignes, {
    enregistrer: (demande) => {
      octets = demande.contenuBase64.length;
      return Promise.resolve({ ok: true, chemin: '', message: '' });
    },
  });
  const dureeMs = performance.now() - debut;
  const debutAncre = performance.now();
  const ancre = JSON.stringify(lignes).length;
  const ancreMs = performance.now() - debutAncre;
  return { dureeMs, ok: resultat?.ok === true, octets, ancreMs, ancre };
}

declare global {
  interface Window {
    korvelMesuresCsv: {
      mesurerImport: typeof mesurerImport;
      mesurerAncreImport: typeof mesurerAncreImport;
      mesurerEnregistrementsNus: typeof mesurerEnregistrementsNus;
      mesurerExport: typeof mesurerExport;
    };
  }
}

window.korvelMesuresCsv = {
  mesurerImport,
  mesurerAncreImport,
  mesurerEnregistrementsNus,
  mesurerExport,
};
