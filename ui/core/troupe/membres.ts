// The troupe's members as stored in their own table: who they are, how to reach them on
// WhatsApp, what they do, and when they cannot come. Whatever a record holds (an old version, a
// file, another device) is read through `lireMembre`, which never fails.
import { estObjet } from '../commun/objets';
import { validerDate } from '../formatage/dates';
import { enTexte } from '../formatage/texte';
import type { ValeursEnregistrement } from '../donnees/types';

export const FONCTIONS_MEMBRE: readonly string[] = [
  'comédien·ne',
  'metteur en scène',
  'régie',
  'costumes',
  'décors',
  'musique',
  'administration',
];

export interface Indisponibilite {
  /** "JJ/MM/AAAA", both bounds included. */
  readonly debut: string;
  readonly fin: string;
  /** Shown to the owner only: the snapshot sent to phones leaves it out. */
  readonly raison: string;
}

export interface ValeursMembre {
  readonly nom: string;
  readonly telephone: string;
  readonly fonctions: readonly string[];
  readonly actif: boolean;
  readonly indisponibilites: readonly Indisponibilite[];
}

export const MESSAGE_NOM_OBLIGATOIRE = 'Le nom du membre est obligatoire.';
export const MESSAGE_TELEPHONE =
  'Numéro de téléphone invalide : chiffres, espaces et « + » seulement (ex. +242 06 123 45 67).';
export const messageIndisponibilite = (rang: number, erreur: string) => `Indisponibilité ${rang} : ${erreur}`;
export const MESSAGE_ORDRE_DATES = 'la date de fin précède la date de début.';

// WhatsApp wants the number with its country code, digits only; below this it cannot be one.
const CHIFFRES_MIN_TELEPHONE = 6;
const CHIFFRES_MAX_TELEPHONE = 15;
const TELEPHONE_SAISI = /^\+?[\d\s.()-]*$/;

function texte(valeur: unknown): string {
  return enTexte(valeur).trim();
}

function lireIndisponibilite(valeur: unknown): Indisponibilite | undefined {
  if (!estObjet(valeur)) return undefined;
  const debut = texte(valeur['debut']);
  const fin = texte(valeur['fin']) || debut;
  return debut === '' ? undefined : { debut, fin, raison: texte(valeur['raison']) };
}

export function lireMembre(valeur: Readonly<Record<string, unknown>>): ValeursMembre & { id: string } {
  const fonctions = Array.isArray(valeur['fonctions']) ? valeur['fonctions'].map(texte).filter(Boolean) : [];
  const indisponibilites = Array.isArray(valeur['indisponibilites'])
    ? valeur['indisponibilites'].flatMap((i) => lireIndisponibilite(i) ?? [])
    : [];
  return {
    id: texte(valeur['id']),
    nom: texte(valeur['nom']),
    telephone: texte(valeur['telephone']),
    fonctions,
    // A member is active unless they were explicitly set aside.
    actif: valeur['actif'] !== false,
    indisponibilites,
  };
}

/** The digits WhatsApp's click-to-chat link wants, or '' when the text holds no usable number. */
export function numeroWhatsApp(telephone: string): string {
  const chiffres = telephone.replace(/\D/g, '').replace(/^00/, '');
  return chiffres.length >= CHIFFRES_MIN_TELEPHONE && chiffres.length <= CHIFFRES_MAX_TELEPHONE ? chiffres : '';
}

/** The French messages of a member's values, keyed by field ('indisponibilites' for the periods). */
export function erreursMembre(membre: ValeursMembre): Record<string, string> {
  const erreurs: Record<string, string> = {};
  if (membre.nom === '') erreurs['nom'] = MESSAGE_NOM_OBLIGATOIRE;
  if (membre.telephone !== '' && (!TELEPHONE_SAISI.test(membre.telephone) || numeroWhatsApp(membre.telephone) === ''))
    erreurs['telephone'] = MESSAGE_TELEPHONE;
  const erreurPeriode = membre.indisponibilites.map(erreurIndisponibilite).findIndex((e) => e !== undefined);
  if (erreurPeriode >= 0) {
    const periode = membre.indisponibilites[erreurPeriode];
    erreurs['indisponibilites'] = messageIndisponibilite(
      erreurPeriode + 1,
      periode ? (erreurIndisponibilite(periode) ?? '') : '',
    );
  }
  return erreurs;
}

export function erreurIndisponibilite(periode: Indisponibilite): string | undefined {
  const debut = validerDate(periode.debut);
  if (!debut.valide) return debut.erreur;
  const fin = validerDate(periode.fin);
  if (!fin.valide) return fin.erreur;
  return fin.iso < debut.iso ? MESSAGE_ORDRE_DATES : undefined;
}

/** The values `enregistrer` stores for a member: only the member's own keys, cleaned. */
export function valeursAStocker(membre: ValeursMembre & { id?: string }): ValeursEnregistrement {
  return {
    ...(membre.id ? { id: membre.id } : {}),
    nom: membre.nom,
    telephone: membre.telephone,
    fonctions: [...membre.fonctions],
    actif: membre.actif,
    indisponibilites: membre.indisponibilites.map((i) => ({ debut: i.debut, fin: i.fin, raison: i.raison })),
  };
}

const clePeriode = (i: Readonly<Record<string, unknown>>) => `${texte(i['debut'])}|${texte(i['fin'])}`;

/** A member as a phone may read it: the reasons of unavailabilities stay on the main device. */
export function sansRaisons<T extends Record<string, unknown>>(membre: T): T {
  const periodes: unknown = membre['indisponibilites'];
  if (!Array.isArray(periodes)) return membre;
  const liste: readonly unknown[] = periodes;
  return { ...membre, indisponibilites: liste.map((p) => (estObjet(p) ? { ...p, raison: '' } : p)) };
}

/**
 * A member changed on a phone, which never saw the reasons: each period it sends back unchanged
 * and without a reason gets the stored reason again, so that a declaration made from a phone
 * does not wipe the owner's notes on the other periods.
 */
export function avecRaisonsGardees(
  stocke: Readonly<Record<string, unknown>> | undefined,
  recu: Readonly<Record<string, unknown>>,
): Record<string, unknown> {
  const periodes: unknown = recu['indisponibilites'];
  const anciennes: unknown = stocke?.['indisponibilites'];
  if (!Array.isArray(periodes) || !Array.isArray(anciennes)) return { ...recu };
  const recues: readonly unknown[] = periodes;
  const gardees: readonly unknown[] = anciennes;
  const raisons = new Map<string, string>();
  for (const p of gardees) if (estObjet(p) && texte(p['raison']) !== '') raisons.set(clePeriode(p), texte(p['raison']));
  return {
    ...recu,
    indisponibilites: recues.map((p) => {
      if (!estObjet(p) || texte(p['raison']) !== '') return p;
      const raison = raisons.get(clePeriode(p));
      return raison === undefined ? p : { ...p, raison };
    }),
  };
}
