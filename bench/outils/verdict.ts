// One shape for every figure of the benchmarks: ours against the floor the platform sets, measured in
// the same run on the same data, as a ratio against a ratio target. The machines these run on are
// shared and differ; an absolute time says little, a ratio to an anchor of the same run holds.
import { appendFileSync, readFileSync } from 'node:fs';
import { mediane } from './statistiques';

export interface Comparaison {
  banc: string;
  notre: number;
  ancre: number;
  unite: string;
  cible: number;
}

// Where the figures of every benchmark file of one run go, for the table printed at the end.
export const VARIABLE_RESULTATS = 'KORVEL_BANC_RESULTATS';

const valeur = (v: number | number[]) => (Array.isArray(v) ? mediane(v) : v);
const chiffre = (v: number) => (v >= 100 ? v.toFixed(0) : v >= 10 ? v.toFixed(1) : v.toFixed(2));

export function rapport(c: Comparaison): number {
  return c.ancre > 0 ? c.notre / c.ancre : Number.POSITIVE_INFINITY;
}

export function tenue(c: Comparaison): boolean {
  return rapport(c) <= c.cible;
}

/** Compares medians (or single figures), prints the line with the absolute values, keeps it for the table. */
export function comparer(
  banc: string,
  notre: number | number[],
  ancre: number | number[],
  cible: number,
  unite = 'ms',
): Comparaison {
  const c = { banc, notre: valeur(notre), ancre: valeur(ancre), unite, cible };
  const essais = Array.isArray(notre) ? ` (médianes sur ${notre.length} essais)` : '';
  console.log(
    `${banc} : nous ${chiffre(c.notre)} ${unite}, ancre ${chiffre(c.ancre)} ${unite}${essais} → ` +
      `${rapport(c).toFixed(2)} × (cible ≤ ${c.cible} ×) ${tenue(c) ? 'tenu' : 'MANQUÉ'}`,
  );
  const fichier = process.env[VARIABLE_RESULTATS];
  if (fichier) appendFileSync(fichier, JSON.stringify(c) + '\n');
  return c;
}

export function lireComparaisons(fichier: string): Comparaison[] {
  return readFileSync(fichier, 'utf8')
    .split('\n')
    .filter((l) => l.trim() !== '')
    .map((l) => JSON.parse(l) as Comparaison);
}

/** The one summary table: benchmark, ours, anchor, ratio, target, verdict. */
export function tableauRecapitulatif(comparaisons: Comparaison[]): string {
  const lignes = [
    ['banc', 'nous', 'ancre', 'rapport', 'cible', 'verdict'],
    ...comparaisons.map((c) => [
      c.banc,
      `${chiffre(c.notre)} ${c.unite}`,
      `${chiffre(c.ancre)} ${c.unite}`,
      `${rapport(c).toFixed(2)} ×`,
      `≤ ${c.cible} ×`,
      tenue(c) ? 'tenu' : 'MANQUÉ',
    ]),
  ];
  const largeurs = lignes[0]?.map((_, i) => Math.max(...lignes.map((l) => (l[i] ?? '').length))) ?? [];
  const formater = (l: string[]) => l.map((cellule, i) => cellule.padEnd(largeurs[i] ?? 0)).join(' │ ');
  const separation = largeurs.map((l) => '─'.repeat(l)).join('─┼─');
  const [entete, ...corps] = lignes;
  return [formater(entete ?? []), separation, ...corps.map(formater)].join('\n');
}
