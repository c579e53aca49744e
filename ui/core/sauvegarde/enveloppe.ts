// The encrypted backup file: AES-256-GCM under a key derived from the pass phrase with
// PBKDF2-HMAC-SHA-256, every byte written as a number so that the file stays plain JSON.
import { hexVersOctets, octetsVersHex } from '../commun/hex';
import { deriverCle, ITERATIONS_PBKDF2 } from '../comptes/derivation';
import { webCryptoDisponible } from '../commun/webcrypto';
import { lireChampsEnveloppe } from './octets-enveloppe';

export const MESSAGE_SAUVEGARDE_ILLISIBLE = 'Phrase secrète incorrecte ou fichier de sauvegarde invalide.';
export const LONGUEUR_MIN_PHRASE = 6;
export const MESSAGE_PHRASE_COURTE = 'La phrase secrète doit contenir au moins 6 caractères.';

const OCTETS_SEL = 16;
const OCTETS_IV = 12;
// A file asking for more would hold the page for hours before failing: it is refused instead.
export const ITERATIONS_MAX = 10_000_000;

export interface SauvegardeChiffree {
  version: 1;
  algorithme: 'AES-256-GCM';
  kdf: 'PBKDF2-SHA-256';
  iterations: number;
  sel: Uint8Array<ArrayBuffer>;
  iv: Uint8Array<ArrayBuffer>;
  donnees: Uint8Array<ArrayBuffer>;
}

export type EtapeChiffrement = 'derivation' | 'chiffrement' | 'ecriture';

export function refusPhrase(phrase: string): string | undefined {
  return phrase.length < LONGUEUR_MIN_PHRASE ? MESSAGE_PHRASE_COURTE : undefined;
}

export const MESSAGE_CHIFFREMENT_ABSENT =
  "Les sauvegardes chiffrées se font sur l'appareil principal : cette page n'a pas le chiffrement du navigateur.";

// AES-GCM has no fallback on a plain-http page: refuse before a long derivation, with the real reason.
function subtleOuRefus(): SubtleCrypto {
  const subtle = webCryptoDisponible();
  if (!subtle) throw new Error(MESSAGE_CHIFFREMENT_ABSENT);
  return subtle;
}

async function cleAes(subtle: SubtleCrypto, phrase: string, sel: Uint8Array, iterations: number): Promise<CryptoKey> {
  const hex = await deriverCle(phrase, octetsVersHex(sel), iterations);
  const octets = hexVersOctets(hex) ?? new Uint8Array();
  return subtle.importKey('raw', new Uint8Array(octets), 'AES-GCM', false, ['encrypt', 'decrypt']);
}

// The clear text may be given as the work that produces it: the browser derives the key off the
// page's thread, so the content is read, written out and encoded meanwhile, and the export waits
// for the longer of the two instead of their sum.
export async function chiffrer(
  texteClair: string | (() => Promise<string>),
  phrase: string,
  signaler: (etape: EtapeChiffrement) => void = () => undefined,
): Promise<SauvegardeChiffree> {
  const subtle = subtleOuRefus();
  const sel = crypto.getRandomValues(new Uint8Array(OCTETS_SEL));
  const iv = crypto.getRandomValues(new Uint8Array(OCTETS_IV));
  signaler('derivation');
  const derivation = cleAes(subtle, phrase, sel, ITERATIONS_PBKDF2);
  const encoder = (texte: string) => new TextEncoder().encode(texte);
  const [cle, clair] = await Promise.all([
    derivation,
    typeof texteClair === 'string' ? encoder(texteClair) : texteClair().then(encoder),
  ]);
  signaler('chiffrement');
  const chiffre = await subtle.encrypt({ name: 'AES-GCM', iv }, cle, clair);
  return {
    version: 1,
    algorithme: 'AES-256-GCM',
    kdf: 'PBKDF2-SHA-256',
    iterations: ITERATIONS_PBKDF2,
    sel,
    iv,
    donnees: new Uint8Array(chiffre),
  };
}

function octets(valeur: unknown): Uint8Array<ArrayBuffer> {
  if (valeur instanceof Uint8Array) return new Uint8Array(valeur);
  if (!Array.isArray(valeur)) {
    throw new Error(MESSAGE_SAUVEGARDE_ILLISIBLE);
  }
  const resultat = new Uint8Array(valeur.length);
  valeur.forEach((nombre: unknown, rang) => {
    if (typeof nombre !== 'number' || !Number.isInteger(nombre) || nombre < 0 || nombre > 255) {
      throw new Error(MESSAGE_SAUVEGARDE_ILLISIBLE);
    }
    resultat[rang] = nombre;
  });
  return resultat;
}

// 0 or missing means the usual count (files of older writers); anything else must be a whole
// number within reach.
export function iterationsLues(valeur: unknown): number {
  if (valeur === undefined || valeur === null || valeur === 0) return ITERATIONS_PBKDF2;
  if (typeof valeur !== 'number' || !Number.isInteger(valeur) || valeur < 1 || valeur > ITERATIONS_MAX) {
    throw new Error(MESSAGE_SAUVEGARDE_ILLISIBLE);
  }
  return valeur;
}

// Byte lists are read straight into bytes; a file any other way (numbers as 1.0, lists in
// nested objects) goes through the general parser and is judged the same.
function lireEnveloppe(texteFichier: string): Record<string, unknown> {
  const champs = lireChampsEnveloppe(texteFichier);
  if (champs) return champs;
  const valeur: unknown = JSON.parse(texteFichier);
  if (typeof valeur !== 'object' || valeur === null) throw new Error(MESSAGE_SAUVEGARDE_ILLISIBLE);
  return valeur as Record<string, unknown>;
}

// Any fault — not JSON, a wrong phrase (the tag check fails), damaged bytes — gives the same
// French sentence: the file cannot tell a wrong phrase from a damaged file.
export async function dechiffrer(
  texteFichier: string,
  phrase: string,
  signaler: (etape: EtapeChiffrement) => void = () => undefined,
): Promise<string> {
  const subtle = subtleOuRefus();
  try {
    const fichier = lireEnveloppe(texteFichier);
    const iterations = iterationsLues(fichier['iterations']);
    const sel = octets(fichier['sel']);
    const iv = octets(fichier['iv']);
    const donnees = octets(fichier['donnees']);
    if (sel.length === 0 || iv.length === 0) throw new Error(MESSAGE_SAUVEGARDE_ILLISIBLE);
    signaler('derivation');
    const cle = await cleAes(subtle, phrase, sel, iterations);
    signaler('chiffrement');
    const clair = await subtle.decrypt({ name: 'AES-GCM', iv }, cle, donnees);
    return new TextDecoder('utf-8', { fatal: true }).decode(clair);
  } catch {
    throw new Error(MESSAGE_SAUVEGARDE_ILLISIBLE);
  }
}
