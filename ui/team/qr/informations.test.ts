import { describe, expect, it } from 'vitest';
import { lireQrSvg } from '../../e2e/outils/qr';
import { informationVersion } from './informations';
import { construireMatrice, type MatriceQr } from './matrice';
import { motsDeCode } from './mots-de-code';
import { svgQr } from './svg';
import { versionPour } from './versions';

// Readers correct a few wrong bits in these small codes, so reading the whole symbol back would
// not notice a slip here: the values are the standard's own, the positions its figure's.
const FORMAT_L_MASQUE_0 = '111011111000100';

type Module = readonly [x: number, y: number];

// Where each copy of the format information lies, bit 14 first.
function copiesFormat(n: number): readonly (readonly Module[])[] {
  return [
    // Along row 8 from the left edge, then up column 8, stepping over the timing pattern.
    [...[0, 1, 2, 3, 4, 5, 7, 8].map((x): Module => [x, 8]), ...[7, 5, 4, 3, 2, 1, 0].map((y): Module => [8, y])],
    // Up column 8 from the bottom edge, then along row 8 to the right edge.
    [
      ...Array.from({ length: 7 }, (_, i): Module => [8, n - 1 - i]),
      ...Array.from({ length: 8 }, (_, i): Module => [n - 8 + i, 8]),
    ],
  ];
}

function symbole(texte: string): MatriceQr {
  const octets = new TextEncoder().encode(texte);
  const version = versionPour(octets.length);
  return construireMatrice(version, motsDeCode(octets, version));
}

describe('informations de format et de version', () => {
  it.each([20, 150, 192])('les deux copies du format (%i octets) se lisent « niveau L, masque 0 »', (nombre) => {
    const { cote: n, sombre } = symbole('x'.repeat(nombre));
    const lues = copiesFormat(n).map((copie) => copie.map(([x, y]) => (sombre[y]?.[x] ? '1' : '0')).join(''));
    expect(lues).toEqual([FORMAT_L_MASQUE_0, FORMAT_L_MASQUE_0]);
    expect(sombre[n - 8]?.[8]).toBe(true);
  });

  // A phone may see one copy under a glare or a finger: the other must be enough on its own.
  it.each([
    ['première', 0],
    ['seconde', 1],
  ] as const)('le code se lit encore quand la %s copie du format est effacée', async (_, effacee) => {
    const texte = 'http://192.168.1.23:47820/rejoindre?code=K7QM2XWP';
    const { cote: n, sombre } = symbole(texte);
    const abime = sombre.map((ligne) => [...ligne]);
    for (const [x, y] of copiesFormat(n)[effacee] ?? []) (abime[y] ?? [])[x] = false;
    expect((await lireQrSvg(svgQr({ cote: n, sombre: abime }, 220))).toString('utf8')).toBe(texte);
  });

  it.each([
    { version: 7, bits: 0x07c94 },
    { version: 8, bits: 0x085bc },
  ])('la version $version porte ses 18 bits', ({ version, bits }) => {
    expect(informationVersion(version)).toBe(bits);
  });
});
