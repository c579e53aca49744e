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
    ['SVG avec prologue', octets('\uFEFF<?xml version="1.0"?>\n<!-- logo -->\n<!DOCTYPE svg>\n<svg>'), 'image/svg+xml'],
    ['un fichier RIFF qui n’est pas du WebP', octets('RIFF', [1, 2, 3, 4], 'WAVEfmt '), undefined],
    ['un PDF nommé logo.png', octets('%PDF-1.7\n'), undefined],
    ['une page HTML', octets('<!DOCTYPE html><html><svg></svg>'), undefined],
    ['un fichier vide', octets(), undefined],
  ])('%s', (_nom, contenu, attendu) => {
    expect(typeImage(contenu)).toBe(attendu);
  });
});

describe('lireImage', () => {
  const fichier = (contenu: Uint8Array, taille = contenu.length) => ({
    size: taille,
    arrayBuffer: () => Promise.resolve(contenu.slice().buffer),
  });

  it('donne une URL de données typée d’après les octets', async () => {
    expect(await lireImage(fichier(octets(PNG)))).toEqual({
      ok: true,
      dataUrl: 'data:image/png;base64,iVBORw0KGgoAAAAN',
    });
  });

  it.each([
    ['qui n’est pas une image', fichier(octets('bonjour')), MESSAGE_IMAGE_FORMAT],
    [
      'de plus de 2 Mo, refusé avant lecture',
      fichier(octets(PNG), TAILLE_MAX_IMAGE_OCTETS + 1),
      MESSAGE_IMAGE_TROP_LOURDE,
    ],
    [
      'illisible',
      { size: 10, arrayBuffer: () => Promise.reject(new Error('NotReadableError')) },
      MESSAGE_IMAGE_ILLISIBLE,
    ],
  ])('refuse un fichier %s avec un message en français', async (_cas, entree, message) => {
    expect(await lireImage(entree)).toEqual({ ok: false, message });
  });

  it('accepte exactement 2 Mo', async () => {
    const contenu = new Uint8Array(TAILLE_MAX_IMAGE_OCTETS);
    contenu.set(PNG);
    const resultat = await lireImage(fichier(contenu));
    expect(resultat.ok).toBe(true);
  });
});
