import { describe, expect, it } from 'vitest';
import {
  ecrireNombreBrut,
  formaterMontant,
  formaterNombreFrancais,
  grouperChiffres,
  lireNombreAffiche,
} from './nombres';

const FINE = '\u202f';

describe('formaterMontant', () => {
  it.each([
    [650000, undefined, '650 000 FCFA'],
    [-1500, undefined, '-1 500 FCFA'],
    ['', undefined, '0 FCFA'],
    [undefined, undefined, '0 FCFA'],
    [null, undefined, '0 FCFA'],
    [2.5, undefined, '3 FCFA'],
    [-2.5, undefined, '-2 FCFA'],
    [-0.4, undefined, '0 FCFA'],
    ['abc', undefined, '0 FCFA'],
    ['1500', undefined, '1 500 FCFA'],
    [Number.NaN, undefined, '0 FCFA'],
    [Number.POSITIVE_INFINITY, undefined, '0 FCFA'],
    [1234567, 'CDF', '1 234 567 CDF'],
    [999, 'EUR', '999 EUR'],
    [1000, '', '1 000 FCFA'],
    [1e21, undefined, '1 000 000 000 000 000 000 000 FCFA'],
    [12.99, 'USD', '13 USD'],
  ])('%j %j → %j', (nombre, devise, attendu) => {
    expect(formaterMontant(nombre, devise)).toBe(attendu);
  });
});

describe('grouperChiffres', () => {
  it.each([
    ['', ''],
    ['1', '1'],
    ['123', '123'],
    ['1234', '1 234'],
    ['123456', '123 456'],
    ['1234567', '1 234 567'],
  ])('%j → %j', (chiffres, attendu) => {
    expect(grouperChiffres(chiffres, ' ')).toBe(attendu);
  });
});

describe('formaterNombreFrancais', () => {
  it.each([
    [0, 2, '0'],
    [1234.5, 2, `1${FINE}234,5`],
    [1234.5, 0, `1${FINE}235`],
    [-1234.5, 0, `-1${FINE}235`],
    [1.005, 2, '1,01'],
    [2.675, 2, '2,68'],
    [0.125, 2, '0,13'],
    [-0.125, 2, '-0,13'],
    [0.999, 2, '1'],
    [999.999, 2, `1${FINE}000`],
    [-0.001, 2, '0'],
    [1e-7, 2, '0'],
    [1.5e-7, 8, '0,00000015'],
    [1e21, 0, `1${FINE}000${FINE}000${FINE}000${FINE}000${FINE}000${FINE}000${FINE}000`],
    [12.5, 4, '12,5'],
    [Number.NaN, 2, ''],
  ])('%j à %j décimales → %j', (nombre, decimales, attendu) => {
    expect(formaterNombreFrancais(nombre, decimales)).toBe(attendu);
  });

  // Intl with an explicit French locale is independent of the machine: it serves here as an
  // oracle for rounding on printed digits, which the formatter reproduces without Intl.
  it('coïncide avec le format français de référence sur des valeurs variées', () => {
    let graine = 7;
    const aleatoire = () => {
      graine = (graine * 1_103_515_245 + 12_345) % 2 ** 31;
      return graine / 2 ** 31;
    };
    for (let i = 0; i < 2000; i += 1) {
      const nombre = (aleatoire() - 0.5) * 10 ** Math.floor(aleatoire() * 14);
      const decimales = Math.floor(aleatoire() * 5);
      const reference = new Intl.NumberFormat('fr-FR', { maximumFractionDigits: decimales }).format(nombre);
      // Intl writes a negative number that rounds to zero as "-0"; the program writes "0".
      const attendu = reference === '-0' ? '0' : reference;
      expect(formaterNombreFrancais(nombre, decimales), `${nombre} à ${decimales}`).toBe(attendu);
    }
  });
});

describe('ecrireNombreBrut', () => {
  it.each([
    [1234.5, '1234,5'],
    [-12, '-12'],
    [-0, '0'],
    [1e21, '1000000000000000000000'],
    [1e-7, '0,0000001'],
  ])('%j → %j', (nombre, attendu) => {
    expect(ecrireNombreBrut(nombre)).toBe(attendu);
  });
});

describe('lireNombreAffiche', () => {
  it.each([
    ['12 500', 12500],
    [`12${FINE}500,5`, 12500.5],
    ['12\u00a0500', 12500],
    [42, 42],
  ])('%j → %j', (valeur, attendu) => {
    expect(lireNombreAffiche(valeur)).toBe(attendu);
  });

  it.each(['', 'abc', undefined, null, '1,2,3'])('%j ne donne pas de nombre', (valeur) => {
    expect(lireNombreAffiche(valeur)).toBeNaN();
  });
});
