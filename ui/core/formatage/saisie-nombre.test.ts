import { describe, expect, it } from 'vitest';
import { afficherNombreSaisi, lireNombreSaisi } from './saisie-nombre';

const FINE = '\u202f';

describe('lireNombreSaisi', () => {
  it.each([
    ['1 500', false, 1500],
    ['12 500 FCFA', false, 12500],
    ['12,5', false, 125],
    ['12.5', false, 125],
    [`1${FINE}234\u00a0567`, false, 1234567],
    ['-300', false, -300],
    ['-', false, ''],
    ['', false, ''],
    ['abc', false, ''],
    ['3-2', false, ''],
    ['12,5', true, 12.5],
    ['12,5,3', true, 12.53],
    ['1 234,75 kg', true, 1234.75],
    ['.5', true, 0.5],
    ['5.', true, 5],
    ['-', true, ''],
    ['.', true, ''],
    ['-.', true, ''],
    ['-,', true, ''],
    // Too long to be stored exactly: kept as typed (digits only), for the form to refuse.
    ['1'.repeat(400), false, '1'.repeat(400)],
    ['9'.repeat(23), false, '9'.repeat(23)],
    ['99 999 999 999 999 999 999 999 FCFA', false, '9'.repeat(23)],
    ['9007199254740992', false, '9007199254740992'],
    ['9007199254740991', false, 9007199254740991],
    ['-9007199254740991', false, -9007199254740991],
    ['0,12345678901234567', true, '0.12345678901234567'],
    ['12345678901234,5', true, 12345678901234.5],
    [undefined, false, ''],
    [null, true, ''],
    [42, false, 42],
  ])('%j (décimal : %j) → %j', (texte, decimal, attendu) => {
    expect(lireNombreSaisi(texte, decimal)).toBe(attendu);
  });
});

describe('afficherNombreSaisi', () => {
  it.each([
    [1234567, 'montant', false, '1 234 567'],
    [1234567, 'montant', true, '1234567'],
    [-1500, 'entier', false, '-1 500'],
    [1500.7, 'montant', false, '1 500'],
    [1500.7, 'montant', true, '1500'],
    [-0.5, 'entier', false, '0'],
    [1234.56789, 'decimal', false, `1${FINE}234,5679`],
    [1234.5, 'decimal', true, '1234,5'],
    [-0.25, 'decimal', true, '-0,25'],
    ['', 'montant', false, ''],
    [undefined, 'decimal', true, ''],
    [null, 'entier', false, ''],
    ['1500', 'montant', false, '1 500'],
    ['abc', 'montant', false, ''],
  ])('%j (%s, en édition : %j) → %j', (valeur, type, enEdition, attendu) => {
    expect(afficherNombreSaisi(valeur, type, enEdition)).toBe(attendu);
  });

  // What the input shows while focused must read back to the same stored number.
  it.each([
    [1234567, 'montant'],
    [-42, 'entier'],
    [1234.5678, 'decimal'],
    [-0.001, 'decimal'],
    // The largest whole number stored exactly; beyond it a figure is refused, never stored.
    [Number.MAX_SAFE_INTEGER, 'montant'],
  ])('%j (%s) se relit à l’identique', (valeur, type) => {
    const texte = afficherNombreSaisi(valeur, type, true);
    expect(lireNombreSaisi(texte, type === 'decimal')).toBe(valeur);
  });
});
