import { describe, expect, it } from 'vitest';
import { base64VersOctets, octetsVersBase64, octetsVersBase64Boucle, texteVersBase64 } from './base64';

describe('base64', () => {
  it.each([
    ['', ''],
    ['A', 'QQ=='],
    ['AB', 'QUI='],
    ['ABC', 'QUJD'],
    ['Répétition — 12 000 FCFA', 'UsOpcMOpdGl0aW9uIOKAlCAxMiAwMDAgRkNGQQ=='],
  ])('encode le texte UTF-8 %j', (texte, attendu) => {
    expect(texteVersBase64(texte)).toBe(attendu);
  });

  // The engine's codec where it has one, and the page's own loops for web views without it.
  it.each([
    ['moteur', 3 * 40000, octetsVersBase64],
    ['moteur', 3 * 40000 + 1, octetsVersBase64],
    ['boucles', 3 * 40000, octetsVersBase64Boucle],
    ['boucles', 3 * 40000 + 1, octetsVersBase64Boucle],
    ['boucles', 3 * 40000 + 2, octetsVersBase64Boucle],
  ] as const)(
    'encode (%s) %i octets comme le fait Node, tous octets et les deux restes compris',
    (_codec, longueur, encoder) => {
      const octets = new Uint8Array(longueur).map((_, i) => (i * 31 + (i >> 8)) % 256);
      const base64 = encoder(octets);
      expect(base64).toBe(Buffer.from(octets).toString('base64'));
      expect(base64VersOctets(base64)).toEqual(octets);
    },
  );

  it('refuse au décodage un caractère hors alphabet', () => {
    expect(() => base64VersOctets('QUJD-')).toThrow();
  });
});
