import { describe, expect, it } from 'vitest';
import { base64VersOctets, octetsVersBase64, texteVersBase64 } from './base64';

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

  it.each([3 * 40000, 3 * 40000 + 1, 3 * 40000 + 2])(
    'encode %i octets comme le fait Node, tous octets et les deux restes compris',
    (longueur) => {
      const octets = new Uint8Array(longueur).map((_, i) => (i * 31 + (i >> 8)) % 256);
      const base64 = octetsVersBase64(octets);
      expect(base64).toBe(Buffer.from(octets).toString('base64'));
      expect(base64VersOctets(base64)).toEqual(octets);
    },
  );

  it('refuse au décodage un caractère hors alphabet', () => {
    expect(() => base64VersOctets('QUJD-')).toThrow();
  });
});
