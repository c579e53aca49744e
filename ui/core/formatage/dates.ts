import { enTexte } from './texte';

// Record dates are stored as typed, day first; only the check turns them into ISO text.
export type ControleDate = { valide: true; iso: string } | { valide: false; erreur: string };
export type ControleSaisie = { valide: true } | { valide: false; erreur: string };

const ANNEE_MIN_SAISIE = 1900;
const ANNEE_MAX_SAISIE = 2100;
export const LONGUEUR_DATE = 10;
const CHIFFRES_DATE = 8;

export const MESSAGE_FORMAT_DATE = 'Format attendu : JJ/MM/AAAA (ex. 20/11/2026).';
export const MESSAGE_MOIS = 'Le mois doit être compris entre 01 et 12.';
export const MESSAGE_ANNEE = `L'année doit être comprise entre ${ANNEE_MIN_SAISIE} et ${ANNEE_MAX_SAISIE}.`;
export const MESSAGE_JOUR = 'Le jour doit être compris entre 01 et 31.';
export const MESSAGE_DATE_OBLIGATOIRE = 'La date est obligatoire (format JJ/MM/AAAA).';
const messageDateInexistante = (texte: string) => `La date ${texte} n'existe pas dans le calendrier.`;

const FORMAT_JJ_MM_AAAA = /^(\d{2})\/(\d{2})\/(\d{4})$/;
const DEBUT_ISO = /^\s*(\d{4})-(\d{2})-(\d{2})/;

function estBissextile(annee: number): boolean {
  return (annee % 4 === 0 && annee % 100 !== 0) || annee % 400 === 0;
}

export function joursDansMois(annee: number, mois: number): number {
  if (mois === 2) return estBissextile(annee) ? 29 : 28;
  return [4, 6, 9, 11].includes(mois) ? 30 : 31;
}

const deuxChiffres = (n: number) => String(n).padStart(2, '0');

export function formerDate(annee: number, mois: number, jour: number): string {
  return `${deuxChiffres(jour)}/${deuxChiffres(mois)}/${String(annee).padStart(4, '0')}`;
}

// Today's local date as "JJ/MM/AAAA". The clock is a parameter so that tests can pin it.
export function dateDuJour(maintenant: Date = new Date()): string {
  return formerDate(maintenant.getFullYear(), maintenant.getMonth() + 1, maintenant.getDate());
}

export interface PartiesDate {
  readonly jj: string;
  readonly mm: string;
  readonly aaaa: string;
}

/** The digits of a text written exactly "JJ/MM/AAAA", not yet checked against the calendar. */
export function partiesDate(texte: string): PartiesDate | undefined {
  const parties = FORMAT_JJ_MM_AAAA.exec(texte);
  if (!parties) return undefined;
  const [, jj = '', mm = '', aaaa = ''] = parties;
  return { jj, mm, aaaa };
}

export function validerDate(texte: unknown): ControleDate {
  const nettoye = enTexte(texte).trim();
  const parties = partiesDate(nettoye);
  if (!parties) return { valide: false, erreur: MESSAGE_FORMAT_DATE };
  const { jj, mm, aaaa } = parties;
  const jour = Number(jj);
  const mois = Number(mm);
  const annee = Number(aaaa);
  if (mois < 1 || mois > 12) return { valide: false, erreur: MESSAGE_MOIS };
  if (annee < ANNEE_MIN_SAISIE || annee > ANNEE_MAX_SAISIE) return { valide: false, erreur: MESSAGE_ANNEE };
  if (jour < 1 || jour > joursDansMois(annee, mois)) return { valide: false, erreur: messageDateInexistante(nettoye) };
  return { valide: true, iso: `${aaaa}-${mm}-${jj}` };
}

export function validerDateSaisie(texte: unknown, obligatoire: unknown): ControleSaisie {
  const nettoye = enTexte(texte).trim();
  if (nettoye === '')
    return obligatoire === true ? { valide: false, erreur: MESSAGE_DATE_OBLIGATOIRE } : { valide: true };
  const chiffres = nettoye.replace(/\D/g, '');
  if (chiffres.length >= 2 && !entre(Number(chiffres.slice(0, 2)), 1, 31))
    return { valide: false, erreur: MESSAGE_JOUR };
  if (chiffres.length >= 4 && !entre(Number(chiffres.slice(2, 4)), 1, 12))
    return { valide: false, erreur: MESSAGE_MOIS };
  if (nettoye.length === LONGUEUR_DATE) {
    const controle = validerDate(nettoye);
    return controle.valide ? { valide: true } : controle;
  }
  return { valide: true };
}

const entre = (n: number, min: number, max: number) => n >= min && n <= max;

export function isoVersDate(texte: unknown): string {
  const brut = enTexte(texte);
  const parties = DEBUT_ISO.exec(brut);
  if (!parties) return brut;
  const [, aaaa = '', mm = '', jj = ''] = parties;
  return `${jj}/${mm}/${aaaa}`;
}

export function masquerDate(texte: unknown): string {
  const nettoye = enTexte(texte).trim();
  if (DEBUT_ISO.test(nettoye)) return isoVersDate(nettoye);
  const chiffres = nettoye.replace(/\D/g, '').slice(0, CHIFFRES_DATE);
  if (chiffres.length <= 2) return chiffres;
  if (chiffres.length <= 4) return `${chiffres.slice(0, 2)}/${chiffres.slice(2)}`;
  return `${chiffres.slice(0, 2)}/${chiffres.slice(2, 4)}/${chiffres.slice(4)}`;
}
