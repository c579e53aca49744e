import { champKilometrage } from './classement';
import { deviseOuDefaut } from './nombres';
import { enTexte, majusculeInitiale } from './texte';

// Labels of the module definitions are written for the desktop form; these rules shorten them
// for narrow columns, add the currency to amounts and estimate how much room a label takes.

/** "(FCFA)", "( XAF…)", "(F  CFA)": a parenthesis naming a currency, with the spaces before it. */
const PARENTHESE_DEVISE = /\s*\(\s*(?:FCFA|XAF|XOF|CDF|USD|EUR|F\s*CFA)[^)]*\)/giu;
const PREMIERE_PARENTHESE = /\(([^)]*)\)/u;
const FIN_PONCTUATION = /(?:\s|[/&\-,:;…]|\.\.\.)+$/u;
const PETIT_MOT_FINAL = /\s+(?:au|aux|de|du|des|d['’]|l['’]|la|le|les|et|ou|en|à|pour|par|sur|avec)$/iu;
const ESPACES_MULTIPLES = /\s{2,}/gu;

export const retirerParenthesesDevise = (texte: string) => texte.replace(PARENTHESE_DEVISE, '');
export const premiereParenthese = (texte: string) => PREMIERE_PARENTHESE.exec(texte)?.[1];

/** Removes what a shortened label may leave dangling at its end: punctuation, then one small word. */
export function nettoyerFin(texte: unknown): string {
  return enTexte(texte)
    .replace(FIN_PONCTUATION, '')
    .replace(PETIT_MOT_FINAL, '')
    .replace(ESPACES_MULTIPLES, ' ')
    .trim();
}

const echapperRegex = (texte: string) => texte.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');

export function libelleAvecDevise(libelle: unknown, monetaire: unknown, devise: unknown): string {
  const label = deviseOuDefaut(devise);
  const parentheseLabel = new RegExp(`\\s*\\(\\s*${echapperRegex(label)}[^)]*\\)`, 'giu');
  const texte = nettoyerFin(
    retirerParenthesesDevise(enTexte(libelle).replace(parentheseLabel, '')).replace(ESPACES_MULTIPLES, ' '),
  );
  return monetaire === true ? `${texte} (${label})` : texte;
}

type Reecriture = readonly [RegExp, string];

// Applied in this order to every occurrence; accents are optional where a French reader might
// leave them out.
const REECRITURES: readonly Reecriture[] = [
  [PARENTHESE_DEVISE, ''],
  [/\s*\([^)]{9,}\)/gu, ''],
  [/moyenne indicative \/ jour ouvr[ée]/giu, 'Moyenne / jour ouvré'],
  [
    /\s*\([^)]*(?:si |modifiable|anti-doublon|aucune faute|facultatif|obligatoire|auto|calcul|exemple|ex\.|non une)[^)]*\)/giu,
    '',
  ],
  [/num[ée]ro (?:d['’]|de la |du |de )?/giu, 'N° '],
  [/date d['’]expiration (?:de l['’]|de la |du )?/giu, 'Fin '],
  [/date de mise en /giu, 'Date '],
  [/date pr[ée]vue de /giu, 'Date '],
  [/montant total /giu, 'Total '],
  [/montant restant [àa] /giu, 'Reste à '],
  [/quantit[ée] totale /giu, 'Qté '],
  [/quantit[ée] /giu, 'Qté '],
  [/nombre total de /giu, 'Nb '],
  [/nombre de /giu, 'Nb '],
  [/r[ée]f[ée]rence (?:du |de la |d['’])?/giu, 'Réf. '],
  [/actuellement /giu, ''],
  [/(?<![\p{L}\p{N}])(?:concern|constat|enregistr)[ée]e?s?(?![\p{L}\p{N}])/giu, ''],
  [ESPACES_MULTIPLES, ' '],
];

const LONGUEUR_AVANT_VIRGULE = 30;
const MINIMUM_AVANT_VIRGULE = 10;
const LONGUEUR_AVANT_ET = 32;
const MINIMUM_AVANT_ET = 12;

const longueur = (texte: string) => Array.from(texte).length;

function couperAvant(texte: string, separateur: string, seuil: number, minimum: number): string {
  const position = texte.indexOf(separateur);
  if (longueur(texte) <= seuil || position < 0) return texte;
  const debut = nettoyerFin(texte.slice(0, position));
  return longueur(debut) >= minimum ? debut : texte;
}

/** The short label of a field, before the currency is added. `base` has no currency parenthesis. */
export function raccourcirLibelle(base: string): string {
  const reecrit = REECRITURES.reduce((texte, [motif, remplacement]) => texte.replace(motif, remplacement), base);
  let court = nettoyerFin(majusculeInitiale(reecrit.trim()));
  court = couperAvant(court, ',', LONGUEUR_AVANT_VIRGULE, MINIMUM_AVANT_VIRGULE);
  court = couperAvant(court, ' et ', LONGUEUR_AVANT_ET, MINIMUM_AVANT_ET);
  return court === '' ? nettoyerFin(base) : court;
}

// Rough character widths in hundredths of an em, enough to tell a short label from a long one;
// summed as integers so that the rounding to two decimals is exact.
const LARGE = 'MW@#%';
const CAPITALE = /^[A-ZÀÂÄÇÉÈÊËÎÏÔÖÙÛÜ]$/u;
const MOYENNE_LARGE = 'mw';
const ETROIT = "il1!.,;:'’|()[] ";
const DEMI_ETROIT = 'frtj-/';

function largeurCaractere(caractere: string): number {
  if (LARGE.includes(caractere)) return 90;
  if (CAPITALE.test(caractere)) return 66;
  if (MOYENNE_LARGE.includes(caractere)) return 76;
  if (ETROIT.includes(caractere)) return 31;
  if (DEMI_ETROIT.includes(caractere)) return 41;
  return 54;
}

export function largeurEstimeeEm(texte: unknown): number {
  let centiemes = 0;
  for (const caractere of enTexte(texte)) centiemes += largeurCaractere(caractere);
  return centiemes / 100;
}

/** The label of a field in a text summary, such as the WhatsApp message of a record. */
export function libellePartage(
  champ: { readonly cle?: unknown; readonly libelle?: unknown } | null | undefined,
): string {
  const libelle = enTexte(champ?.libelle);
  if (champKilometrage(champ?.cle, libelle)) return 'Kilométrage';
  const sansParentheses = nettoyerFin(libelle.replace(/\([^)]*\)/gu, '').replace(ESPACES_MULTIPLES, ' '));
  return sansParentheses === '' ? libelle : sansParentheses;
}
