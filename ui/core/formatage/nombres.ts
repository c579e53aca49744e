import { enTexte } from './texte';

// The separators are written here rather than taken from Intl or toLocaleString, so that the
// program shows the same figures whatever the language of the machine.
const ESPACE_FINE_INSECABLE = '\u202f';
const ESPACES = /[ \u00a0\u202f]/g;
const TAILLE_GROUPE = 3;

export type ValeurNombre = number | '';

export function grouperChiffres(chiffres: string, separateur: string): string {
  let resultat = '';
  for (let fin = chiffres.length; fin > 0; fin -= TAILLE_GROUPE) {
    const groupe = chiffres.slice(Math.max(0, fin - TAILLE_GROUPE), fin);
    resultat = resultat === '' ? groupe : `${groupe}${separateur}${resultat}`;
  }
  return resultat;
}

/** Converts what a user, a record or a file holds into a number: NaN when it is none. */
export function versNombre(valeur: unknown): number {
  if (typeof valeur === 'number') return valeur;
  if (typeof valeur === 'string') return valeur.trim() === '' ? Number.NaN : Number(valeur);
  if (typeof valeur === 'bigint') return Number(valeur);
  return Number.NaN;
}

/** Plain, no-break and narrow no-break spaces removed, the first comma turned into a point. */
export function sansEspacesVirguleEnPoint(valeur: unknown): string {
  return enTexte(valeur).replace(ESPACES, '').replace(',', '.');
}

/** Reads a displayed figure back: every kind of space removed, the first comma taken as the decimal point. */
export function lireNombreAffiche(valeur: unknown): number {
  if (typeof valeur === 'number') return valeur;
  return versNombre(sansEspacesVirguleEnPoint(valeur));
}

/** Exact decimal digits of a finite number as JavaScript prints it (its shortest form), without exponent. */
function chiffresDecimaux(absolu: number): { entier: string; fraction: string } {
  const [mantisse = '0', exposantTexte = '0'] = String(absolu).split('e');
  const [avant = '0', apres = ''] = mantisse.split('.');
  const exposant = Number(exposantTexte);
  const chiffres = avant + apres;
  const virgule = avant.length + exposant;
  if (virgule <= 0) return { entier: '0', fraction: '0'.repeat(-virgule) + chiffres };
  if (virgule >= chiffres.length) return { entier: chiffres + '0'.repeat(virgule - chiffres.length), fraction: '' };
  return { entier: chiffres.slice(0, virgule), fraction: chiffres.slice(virgule) };
}

function incrementerChiffres(chiffres: string): string {
  const liste = Array.from(chiffres);
  for (let i = liste.length - 1; i >= 0; i -= 1) {
    if (liste[i] !== '9') {
      liste[i] = String(Number(liste[i]) + 1);
      return liste.join('');
    }
    liste[i] = '0';
  }
  return `1${liste.join('')}`;
}

/**
 * French number format: decimal comma, groups of three separated by the narrow no-break space,
 * at most `decimales` decimals rounded half away from zero, no trailing zeros. The rounding works
 * on the number's printed digits, so 1,005 rounds to 1,01 as a person expects.
 */
export function formaterNombreFrancais(nombre: number, decimales: number): string {
  if (!Number.isFinite(nombre)) return '';
  const { entier, fraction } = chiffresDecimaux(Math.abs(nombre));
  let partieEntiere = entier.replace(/^0+(?=\d)/, '');
  let partieDecimale = fraction.slice(0, decimales);
  if ((fraction[decimales] ?? '0') >= '5') {
    const arrondi = incrementerChiffres(partieEntiere + partieDecimale);
    partieEntiere = arrondi.slice(0, arrondi.length - partieDecimale.length);
    partieDecimale = arrondi.slice(arrondi.length - partieDecimale.length);
  }
  partieDecimale = partieDecimale.replace(/0+$/, '');
  const zero = /^0*$/.test(partieEntiere + partieDecimale);
  const signe = nombre < 0 && !zero ? '-' : '';
  const groupe = grouperChiffres(partieEntiere, ESPACE_FINE_INSECABLE);
  return partieDecimale === '' ? `${signe}${groupe}` : `${signe}${groupe},${partieDecimale}`;
}

/** All the digits of a number, decimal comma, no grouping: the text a user edits. */
export function ecrireNombreBrut(nombre: number): string {
  if (!Number.isFinite(nombre)) return '';
  const { entier, fraction } = chiffresDecimaux(Math.abs(nombre));
  const signe = nombre < 0 ? '-' : '';
  return fraction === '' ? `${signe}${entier}` : `${signe}${entier},${fraction}`;
}

/** An integer grouped by three with plain spaces, as amounts and mileages are written. */
export function formaterEntierEspace(entier: number): string {
  const signe = entier < 0 ? '-' : '';
  return signe + grouperChiffres(BigInt(Math.abs(Math.trunc(entier))).toString(), ' ');
}

const DEVISE_PAR_DEFAUT = 'FCFA';

export function deviseOuDefaut(devise: unknown): string {
  const texte = enTexte(devise).trim();
  return texte === '' ? DEVISE_PAR_DEFAUT : texte;
}

export function formaterMontant(nombre: unknown, devise: unknown = DEVISE_PAR_DEFAUT): string {
  const converti = versNombre(nombre);
  const arrondi = Number.isFinite(converti) ? Math.round(converti) : 0;
  return `${formaterEntierEspace(arrondi)} ${deviseOuDefaut(devise)}`;
}

// A number the database keeps as a double is exact up to 2^53 - 1 as a whole number, and to 15
// significant digits as a decimal; beyond that the stored figure would differ from the typed one.
const CHIFFRES_SIGNIFICATIFS_EXACTS = 15;
const NOMBRE_LITTERAL = /^[+-]?(\d+\.?\d*|\.\d+)(e[+-]?\d+)?$/iu;

/** Whether a number, or a plain numeric text ("-12.5", "1e3"), is stored exactly as written. */
export function nombreExact(valeur: number | string): boolean {
  if (typeof valeur === 'number')
    return Number.isFinite(valeur) && (!Number.isInteger(valeur) || Number.isSafeInteger(valeur));
  if (!NOMBRE_LITTERAL.test(valeur)) return false;
  const nombre = Number(valeur);
  if (!Number.isFinite(nombre)) return false;
  if (Number.isInteger(nombre)) return Number.isSafeInteger(nombre);
  const [mantisse = ''] = valeur.toLowerCase().split('e');
  const significatifs = mantisse
    .replace(/[+\-.]/gu, '')
    .replace(/^0+/u, '')
    .replace(/0+$/u, '');
  return significatifs.length <= CHIFFRES_SIGNIFICATIFS_EXACTS;
}

export const messageNombreInexact = (libelle: string): string =>
  `Le champ « ${libelle} » ne peut pas être enregistré exactement : au plus 9 007 199 254 740 991 pour un nombre entier, 15 chiffres significatifs pour un nombre décimal.`;
