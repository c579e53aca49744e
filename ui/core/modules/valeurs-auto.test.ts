import { describe, expect, it } from 'vitest';
import { moduleParId } from './liste-modules';
import { dateDuJour } from '../formatage/dates';
import { referenceAutomatique } from './valeurs-auto';

describe('referenceAutomatique', () => {
  it.each([
    // Milliseconds since 1970 ending in 0042: the leading zeros are kept.
    ['CAI', new Date(1_790_000_000_042), /^CAI-\d{4}-0042$/],
    ['TRE', new Date(1_790_000_012_345), /^TRE-\d{4}-2345$/],
    ['COS', new Date(1_790_000_010_000), /^COS-\d{4}-0000$/],
  ] as const)('%s donne PRÉFIXE-AAAA-NNNN d’après l’horloge', (prefixe, instant, attendu) => {
    const reference = referenceAutomatique(prefixe, instant);
    expect(reference).toMatch(attendu);
    expect(reference.slice(4, 8)).toBe(String(instant.getFullYear()));
  });

  it('ne donne jamais deux fois la même référence dans une milliseconde, en repartant après 9999', () => {
    const instant = new Date(1_790_000_019_990);
    const references = Array.from({ length: 20 }, () => referenceAutomatique('TRE', instant));
    expect(new Set(references).size).toBe(20);
    expect(references.slice(0, 2).map((r) => r.slice(-4))).toEqual(['9990', '9991']);
    expect(references.at(-1)).toMatch(/^TRE-\d{4}-0009$/);
  });

  it('prend l’année locale, pas celle de l’UTC, autour du Nouvel An', () => {
    const finDecembreLocal = new Date(2026, 11, 31, 23, 59, 59, 999);
    expect(referenceAutomatique('REP', finDecembreLocal).slice(0, 9)).toBe('REP-2026-');
  });
});

describe('dateDuJour', () => {
  it.each([
    [new Date(2026, 0, 5), '05/01/2026'],
    [new Date(2026, 11, 31, 23, 59), '31/12/2026'],
    [new Date(2024, 1, 29), '29/02/2024'],
  ])('écrit %s en JJ/MM/AAAA à l’heure locale', (instant, attendu) => {
    expect(dateDuJour(instant)).toBe(attendu);
  });
});

describe('valeurs automatiques des champs des modules', () => {
  it.each([
    ['module1', 'code_piece', 'CAI-'],
    ['module2', 'code_repetition', 'REP-'],
    ['module3', 'code_date', 'REP-'],
    ['module4', 'code_malle', 'COS-'],
    ['module5', 'code_contrat', 'TRE-'],
  ])('%s propose un %s commençant par %s', (idModule, cle, prefixe) => {
    const champ = moduleParId(idModule)?.champs.find((c) => c.cle === cle);
    const valeur = champ?.auto?.();
    expect(typeof valeur).toBe('string');
    expect(String(valeur)).toMatch(new RegExp(`^${prefixe}\\d{4}-\\d{4}$`));
  });

  it.each([
    ['module1', 'date_creation'],
    ['module2', 'date_seance'],
    ['module3', 'date_spectacle'],
    ['module4', 'date_verification'],
    ['module5', 'date_operation'],
  ])('%s propose aujourd’hui pour %s', (idModule, cle) => {
    const avant = dateDuJour();
    const valeur = moduleParId(idModule)
      ?.champs.find((c) => c.cle === cle)
      ?.auto?.();
    // Read the clock on both sides so that a test running across midnight still passes.
    expect([avant, dateDuJour()]).toContain(valeur);
  });
});
