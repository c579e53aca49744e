// The symbol's modules: the fixed patterns a reader locks onto, the format and version
// information, then the codewords laid in two-column zigzags from the bottom right corner,
// masked with pattern 0 (a checkerboard) since every invitation code uses that one.
import { FORMAT_L_MASQUE_0, informationVersion } from './informations';
import { cote, type VersionQr } from './versions';

export interface MatriceQr {
  readonly cote: number;
  /** `sombre[ligne][colonne]`, true for a dark module. */
  readonly sombre: readonly (readonly boolean[])[];
}

const COLONNE_SYNCHRO = 6;
const VERSION_AVEC_INFORMATION = 7;

class Construction {
  readonly sombre: boolean[][];
  // Modules taken by the fixed patterns and information, which the data goes around.
  readonly reserve: boolean[][];

  constructor(readonly cote: number) {
    const grille = (): boolean[][] => Array.from({ length: cote }, () => new Array<boolean>(cote).fill(false));
    this.sombre = grille();
    this.reserve = grille();
  }

  dedans(x: number, y: number): boolean {
    return x >= 0 && y >= 0 && x < this.cote && y < this.cote;
  }

  estReserve(x: number, y: number): boolean {
    return this.reserve[y]?.[x] ?? true;
  }

  fixer(x: number, y: number, sombre: boolean): void {
    const ligne = this.sombre[y];
    const reserve = this.reserve[y];
    if (!ligne || !reserve) return;
    ligne[x] = sombre;
    reserve[x] = true;
  }

  // A square motif of rings around (x, y): `sombreA(d)` tells whether the ring at distance d is dark.
  anneaux(x: number, y: number, rayon: number, sombreA: (distance: number) => boolean): void {
    for (let dy = -rayon; dy <= rayon; dy++) {
      for (let dx = -rayon; dx <= rayon; dx++) {
        if (this.dedans(x + dx, y + dy)) this.fixer(x + dx, y + dy, sombreA(Math.max(Math.abs(dx), Math.abs(dy))));
      }
    }
  }
}

function motifsFixes(m: Construction, version: VersionQr): void {
  const n = m.cote;
  for (let i = 0; i < n; i++) {
    m.fixer(COLONNE_SYNCHRO, i, i % 2 === 0);
    m.fixer(i, COLONNE_SYNCHRO, i % 2 === 0);
  }
  // Finder patterns, with their light separator as the outermost ring.
  for (const [x, y] of [
    [3, 3],
    [n - 4, 3],
    [3, n - 4],
  ] as const) {
    m.anneaux(x, y, 4, (distance) => distance !== 2 && distance !== 4);
  }
  const centres = version.centresAlignement;
  const dernier = centres[centres.length - 1];
  for (const x of centres) {
    for (const y of centres) {
      const surUnChercheur = (x === 6 && (y === 6 || y === dernier)) || (x === dernier && y === 6);
      if (!surUnChercheur) m.anneaux(x, y, 2, (distance) => distance !== 1);
    }
  }
}

function informations(m: Construction, version: VersionQr): void {
  const n = m.cote;
  const bitFormat = (i: number): boolean => ((FORMAT_L_MASQUE_0 >>> i) & 1) === 1;
  // First copy around the top left finder, skipping the timing pattern's row and column.
  for (let i = 0; i <= 5; i++) m.fixer(8, i, bitFormat(i));
  m.fixer(8, 7, bitFormat(6));
  m.fixer(8, 8, bitFormat(7));
  m.fixer(7, 8, bitFormat(8));
  for (let i = 9; i < 15; i++) m.fixer(14 - i, 8, bitFormat(i));
  // Second copy split between the other two finders.
  for (let i = 0; i < 8; i++) m.fixer(n - 1 - i, 8, bitFormat(i));
  for (let i = 8; i < 15; i++) m.fixer(8, n - 15 + i, bitFormat(i));
  m.fixer(8, n - 8, true);

  if (version.numero < VERSION_AVEC_INFORMATION) return;
  const bits = informationVersion(version.numero);
  for (let i = 0; i < 18; i++) {
    const sombre = ((bits >>> i) & 1) === 1;
    const long = n - 11 + (i % 3);
    const court = Math.floor(i / 3);
    m.fixer(long, court, sombre);
    m.fixer(court, long, sombre);
  }
}

// Codeword bits, highest first, up and down column pairs from the right; the leftover modules
// stay light. Mask pattern 0 then darkens or lightens every module whose row + column is even.
function donnees(m: Construction, mots: Uint8Array): void {
  const n = m.cote;
  const totalBits = mots.length * 8;
  let index = 0;
  let montee = true;
  for (let droite = n - 1; droite >= 1; droite -= 2) {
    if (droite === COLONNE_SYNCHRO) droite--;
    for (let pas = 0; pas < n; pas++) {
      const y = montee ? n - 1 - pas : pas;
      for (const x of [droite, droite - 1]) {
        if (m.estReserve(x, y)) continue;
        const bit = index < totalBits && (((mots[index >> 3] ?? 0) >>> (7 - (index & 7))) & 1) === 1;
        index++;
        const ligne = m.sombre[y];
        if (ligne) ligne[x] = bit !== ((x + y) % 2 === 0);
      }
    }
    montee = !montee;
  }
}

export function construireMatrice(version: VersionQr, mots: Uint8Array): MatriceQr {
  const m = new Construction(cote(version));
  motifsFixes(m, version);
  informations(m, version);
  donnees(m, mots);
  return { cote: m.cote, sombre: m.sombre };
}
