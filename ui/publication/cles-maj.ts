// The maker's update keys: a new Ed25519 pair whose private half goes to a file the maker keeps
// outside the project, readable by its owner only, and whose public half is the 43-character text
// that config/mises-a-jour.json lists for the page to trust.
import { ed25519 } from '@noble/curves/ed25519.js';
import { constants } from 'node:fs';
import { open, readFile, realpath } from 'node:fs/promises';
import { dirname, isAbsolute, relative, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

/** The project's root folder: a private key never goes anywhere below it. */
export const RACINE_PROJET = fileURLToPath(new URL('../..', import.meta.url));

const TAILLE_CLE_SECRETE = 32;
// Owner read and write, nobody else: the file signs what every installed program will run.
const DROITS_CLE_SECRETE = 0o600;

export const USAGE_CLE_SECRETE =
  'Clé privée Ed25519 de signature des mises à jour. À garder secrète, hors du projet et de tout dépôt : qui la détient peut faire installer n’importe quel programme.';

/** What a key file holds; the test key fixture has the same shape. */
export interface FichierCle {
  readonly usage: string;
  readonly secrete: string;
  readonly publique: string;
}

export class RefusOutil extends Error {}

const enBase64Url = (octets: Uint8Array): string => Buffer.from(octets).toString('base64url');

export function publiqueDe(secrete: Uint8Array): string {
  return enBase64Url(ed25519.getPublicKey(secrete));
}

export function nouvelleCle(): FichierCle {
  const secrete = ed25519.utils.randomSecretKey();
  return { usage: USAGE_CLE_SECRETE, secrete: Buffer.from(secrete).toString('hex'), publique: publiqueDe(secrete) };
}

// The deepest folder of `chemin` that exists, with links resolved: a link into the project counts
// as the project.
async function dossierReel(chemin: string): Promise<string> {
  let dossier = dirname(chemin);
  for (;;) {
    try {
      return await realpath(dossier);
    } catch {
      const parent = dirname(dossier);
      if (parent === dossier) return dossier;
      dossier = parent;
    }
  }
}

async function dansLeProjet(chemin: string, racine: string): Promise<boolean> {
  const ecart = relative(await realpath(racine), await dossierReel(chemin));
  return ecart === '' || (!ecart.startsWith('..') && !isAbsolute(ecart));
}

/** Writes a new key pair's file at `chemin` and answers its public half. */
export async function creerFichierCle(cheminDonne: string, racine: string = RACINE_PROJET): Promise<string> {
  const chemin = resolve(cheminDonne);
  if (await dansLeProjet(chemin, racine)) {
    throw new RefusOutil(
      `Clé refusée : ${chemin} est dans le projet, d’où elle finirait dans le dépôt. Choisissez un dossier hors du projet.`,
    );
  }
  const cle = nouvelleCle();
  let fichier;
  try {
    // Exclusive creation: an existing key is never replaced, even by a file appearing meanwhile.
    fichier = await open(chemin, constants.O_WRONLY | constants.O_CREAT | constants.O_EXCL, DROITS_CLE_SECRETE);
  } catch (erreur) {
    if ((erreur as NodeJS.ErrnoException).code === 'EEXIST') {
      throw new RefusOutil(`Clé refusée : ${chemin} existe déjà et n’est jamais remplacé.`);
    }
    throw new RefusOutil(`Clé refusée : écriture de ${chemin} impossible : ${(erreur as Error).message}`);
  }
  try {
    await fichier.chmod(DROITS_CLE_SECRETE);
    await fichier.writeFile(`${JSON.stringify(cle, null, 2)}\n`);
  } finally {
    await fichier.close();
  }
  return cle.publique;
}

/** The 32 secret bytes of a key file. */
export async function lireCleSecrete(chemin: string): Promise<Uint8Array> {
  let contenu: unknown;
  try {
    contenu = JSON.parse(await readFile(chemin, 'utf8'));
  } catch (erreur) {
    throw new RefusOutil(`Clé illisible : ${chemin} : ${(erreur as Error).message}`);
  }
  const hex = (contenu as Partial<FichierCle> | null)?.secrete;
  if (typeof hex !== 'string' || !/^[0-9a-f]+$/.test(hex) || hex.length !== 2 * TAILLE_CLE_SECRETE) {
    throw new RefusOutil(
      `Clé illisible : ${chemin} ne contient pas de clé secrète Ed25519 (« secrete », 64 chiffres hexadécimaux).`,
    );
  }
  return Uint8Array.from(Buffer.from(hex, 'hex'));
}
