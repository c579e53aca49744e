import { majusculeInitiale, enTexte } from './texte';
import { versNombre } from './nombres';

// Financial documents repeat their total in words, in the French of France: "vingt et un",
// "quatre-vingts" and "deux cents" take their plural only at the end of the number.

const UNITES = [
  'zéro',
  'un',
  'deux',
  'trois',
  'quatre',
  'cinq',
  'six',
  'sept',
  'huit',
  'neuf',
  'dix',
  'onze',
  'douze',
  'treize',
  'quatorze',
  'quinze',
  'seize',
  'dix-sept',
  'dix-huit',
  'dix-neuf',
] as const;
const DIZAINES = ['', 'dix', 'vingt', 'trente', 'quarante', 'cinquante', 'soixante'] as const;

const MILLIARD = 1_000_000_000n;
const MILLION = 1_000_000n;
const MILLE = 1000n;

function moinsDeCent(n: number, final: boolean): string {
  if (n < 20) return UNITES[n] ?? '';
  const dizaine = Math.floor(n / 10);
  const unite = n % 10;
  if (dizaine === 7) return n === 71 ? 'soixante et onze' : `soixante-${UNITES[10 + unite] ?? ''}`;
  if (dizaine === 8)
    return unite === 0 ? (final ? 'quatre-vingts' : 'quatre-vingt') : `quatre-vingt-${UNITES[unite] ?? ''}`;
  if (dizaine === 9) return `quatre-vingt-${UNITES[10 + unite] ?? ''}`;
  const mot = DIZAINES[dizaine] ?? '';
  if (unite === 0) return mot;
  return unite === 1 ? `${mot} et un` : `${mot}-${UNITES[unite] ?? ''}`;
}

function moinsDeMille(n: number, final: boolean): string {
  if (n < 100) return moinsDeCent(n, final);
  const centaines = Math.floor(n / 100);
  const reste = n % 100;
  const cent = centaines === 1 ? 'cent' : `${UNITES[centaines] ?? ''} cent${final && reste === 0 ? 's' : ''}`;
  return reste === 0 ? cent : `${cent} ${moinsDeCent(reste, final)}`;
}

/** Beyond 999 milliards the count of milliards is itself written in words ("mille milliards"). */
function entierEnLettres(n: bigint): string {
  if (n === 0n) return 'zéro';
  const milliards = n / MILLIARD;
  const millions = Number((n % MILLIARD) / MILLION);
  const milliers = Number((n % MILLION) / MILLE);
  const dernier = Number(n % MILLE);
  const parties: string[] = [];
  if (milliards > 0n) {
    const compte = milliards < MILLE ? moinsDeMille(Number(milliards), true) : entierEnLettres(milliards);
    parties.push(`${compte} milliard${milliards > 1n ? 's' : ''}`);
  }
  if (millions > 0) parties.push(`${moinsDeMille(millions, true)} million${millions > 1 ? 's' : ''}`);
  if (milliers === 1) parties.push('mille');
  else if (milliers > 1) parties.push(`${moinsDeMille(milliers, false)} mille`);
  if (dernier > 0) parties.push(moinsDeMille(dernier, true));
  return parties.join(' ');
}

function motsDevise(devise: string, pluriel: boolean): string {
  switch (devise.trim().toUpperCase()) {
    case 'CDF':
      return pluriel ? 'francs congolais' : 'franc congolais';
    case 'EUR':
    case '€':
      return pluriel ? 'euros' : 'euro';
    case 'USD':
    case '$':
      return pluriel ? 'dollars américains' : 'dollar américain';
    default:
      return pluriel ? 'francs CFA' : 'franc CFA';
  }
}

export function montantEnLettres(montant: unknown, devise: unknown): string {
  const nombre = versNombre(montant);
  const arrondi = Number.isFinite(nombre) ? Math.round(nombre) : 0;
  const absolu = BigInt(Math.abs(arrondi));
  const mots = (arrondi < 0 ? 'moins ' : '') + entierEnLettres(absolu);
  return majusculeInitiale(`${mots} ${motsDevise(enTexte(devise), absolu > 1n)}`);
}
