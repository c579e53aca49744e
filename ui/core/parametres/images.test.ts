import { describe, expect, it } from 'vitest';
import {
  lireImage,
  MESSAGE_IMAGE_FORMAT,
  MESSAGE_IMAGE_ILLISIBLE,
  MESSAGE_IMAGE_TROP_LOURDE,
  TAILLE_MAX_IMAGE_OCTETS,
  typeImage,
} from './images';

const octets = (...parties: (number[] | string)[]) =>
  new Uint8Array(parties.flatMap((p) => (typeof p === 'string' ? [...new TextEncoder().encode(p)] : p)));

const PNG = [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0, 0, 0, 13];

describe('typeImage', () => {
  it.each([
    ['PNG', octets(PNG), 'image/png'],
    ['JPEG', octets([0xff, 0xd8, 0xff, 0xe0, 0, 16]), 'image/jpeg'],
    ['WebP', octets('RIFF', [1, 2, 3, 4], 'WEBPVP8 '), 'image/webp'],
    ['SVG', octets('<svg xmlns="http://www.w3.org/2000/svg"/>'), 'image/svg+xml'],
    ['SVG with prologue', octets('\uFEFF<?xml version="1.0"?>\n<!-- logo -->\n<!DOCTYPE svg>\n<svg>'), 'image/svg+xml'],
    ['a RIFF file that is not WebP', octets('RIFF', [1, 2, 3, 4], 'WAVEfmt '), undefined],
    ['a PDF named logo.png', octets('%PDF-1.7\n'), undefined],
    ['an HTML page', octets('<!DOCTYPE html><html><svg></svg>'), undefined],
    ['an empty file', octets(), undefined],
  ])('%s', (_nom, contenu, attendu) => {
    expect(typeImage(contenu)).toBe(attendu);
  });
});

describe('lireImage', () => {
  const fichier = (contenu: Uint8Array, taille = contenu.length) => ({
    size: taille,
    arrayBuffer: () => Promise.resolve(contenu.slice().buffer),
  });

  it('gives a data URL typed from the bytes', async () => {
    expect(await lireImage(fichier(octets(PNG)))).toEqual({
      ok: true,
      dataUrl: 'data:image/png;base64,iVBORw0KGgoAAAAN',
    });
  });

  it.each([
    ['not an image', fichier(octets('bonjour')), MESSAGE_IMAGE_FORMAT],
    ['over 2 MB, refused before reading', fichier(octets(PNG), TAILLE_MAX_IMAGE_OCTETS + 1), MESSAGE_IMAGE_TROP_LOURDE],
    [
      'unreadable',
      { size: 10, arrayBuffer: () => Promise.reject(new Error('NotReadableError')) },
      MESSAGE_IMAGE_ILLISIBLE,
    ],
  ])('refuses a file %s with a French message', async (_cas, entree, message) => {
    expect(await lireImage(entree)).toEqual({ ok: false, message });
  });

  it('accepts exactly 2 MB', async () => {
    const contenu = new Uint8Array(TAILLE_MAX_IMAGE_OCTETS);
    contenu.set(PNG);
    const resultat = await lireImage(fichier(contenu));
    expect(resultat.ok).toBe(true);
  });
});
