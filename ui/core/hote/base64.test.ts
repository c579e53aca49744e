import { describe, expect, it } from 'vitest';
import { TAILLE_TRANCHE_BASE64, base64VersOctets, octetsVersBase64, texteVersBase64 } from './base64';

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

  it('encode au-delà d’une tranche comme le fait Node, tous octets compris', () => {
    const octets = new Uint8Array(TAILLE_TRANCHE_BASE64 * 2 + 7).map((_, i) => (i * 31) % 256);
    const base64 = octetsVersBase64(octets);
    expect(base64).toBe(Buffer.from(octets).toString('base64'));
    expect(base64VersOctets(base64)).toEqual(octets);
  });

  it('refuse au décodage un caractère hors alphabet', () => {
    expect(() => base64VersOctets('QUJD-')).toThrow();
  });
});
