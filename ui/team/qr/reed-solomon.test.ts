import { expect, it } from 'vitest';
import { motsCorrection } from './reed-solomon';

// The worked example of the standard: "01234567" at version 1, level M, 10 correction codewords.
it('calcule les mots de correction de l’exemple de la norme', () => {
  const donnees = Uint8Array.from([
    0x10, 0x20, 0x0c, 0x56, 0x61, 0x80, 0xec, 0x11, 0xec, 0x11, 0xec, 0x11, 0xec, 0x11, 0xec, 0x11,
  ]);
  expect(Buffer.from(motsCorrection(donnees, 10)).toString('hex')).toBe('a524d4c1ed36c7872c55');
});
