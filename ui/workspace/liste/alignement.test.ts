import { beforeEach, describe, expect, it } from 'vitest';
import { CLE_ALIGNEMENT_TABLES } from '../../core/donnees/cles-stockage';
import {
  alignerCellule,
  alignerColonne,
  assainirPreferences,
  changerDensite,
  enregistrerAlignementModule,
  LIGNE_EN_TETE,
  lireAlignementModule,
  nombreReglages,
  preferencesParDefaut,
  reinitialiserAlignement,
  resoudreAlignement,
} from './alignement';
import { stockageMemoire } from '../../core/donnees/stockage-memoire';

describe('assainir les préférences lues', () => {
  it.each([
    ['pas un objet', 'texte', preferencesParDefaut()],
    ['null', null, preferencesParDefaut()],
    [
      'valeurs inconnues retirées, entrée vide retirée, densité inconnue → normal',
      {
        densiteGlobale: 'serre',
        colonnes: { a: { h: 'right', v: 'haut', pad: 'confort' }, b: { h: 'justify' }, c: 'left' },
        cellules: { 'x::a': { v: 'bottom', extra: 1 }, 'y::a': {} },
      },
      {
        densiteGlobale: 'normal',
        colonnes: { a: { h: 'right', pad: 'confort' } },
        cellules: { 'x::a': { v: 'bottom' } },
      },
    ],
  ])('%s', (_cas, brut, attendu) => {
    expect(assainirPreferences(brut)).toEqual(attendu);
  });

  it('ne laisse pas une clé "__proto__" toucher au prototype', () => {
    const propres = assainirPreferences(JSON.parse('{"colonnes":{"__proto__":{"h":"left"}}}'));
    expect(Object.getPrototypeOf(propres.colonnes)).toBe(Object.prototype);
    expect(propres.colonnes['__proto__']).toEqual({ h: 'left' });
  });
});

describe('résoudre l’alignement d’une cellule', () => {
  const preferences = alignerCellule(
    alignerColonne(changerDensite(preferencesParDefaut(), 'compact'), 'titre', { h: 'center', v: 'top' }),
    'r1',
    'titre',
    { h: 'right' },
  );

  it.each([
    ['cellule puis colonne puis densité', 'r1', 'titre', 'texte', { h: 'right', v: 'top', pad: 'compact' }],
    ['colonne pour une autre ligne', 'r2', 'titre', 'texte', { h: 'center', v: 'top', pad: 'compact' }],
    ['colonne pour l’en-tête', LIGNE_EN_TETE, 'titre', 'texte', { h: 'center', v: 'top', pad: 'compact' }],
    ['défauts du type', 'r1', 'budget', 'montant', { h: 'right', v: 'middle', pad: 'compact' }],
    ['défauts d’une date', 'r1', 'date_seance', 'date', { h: 'center', v: 'middle', pad: 'compact' }],
  ] as const)('%s', (_cas, ligne, cle, type, attendu) => {
    expect(resoudreAlignement(preferences, ligne, cle, type)).toEqual(attendu);
  });

  it('fusionne une entrée avec l’existante, les clés données gagnant', () => {
    const fusion = alignerCellule(preferences, 'r1', 'titre', { v: 'bottom', h: 'left' });
    expect(fusion.cellules['r1::titre']).toEqual({ h: 'left', v: 'bottom' });
    expect(nombreReglages(fusion)).toBe(3);
    expect(nombreReglages(preferencesParDefaut())).toBe(0);
  });
});

describe('stockage des préférences', () => {
  let stockage: ReturnType<typeof stockageMemoire>;
  beforeEach(() => {
    stockage = stockageMemoire();
  });

  it('garde chaque module à part et revient aux défauts après réinitialisation', () => {
    const module1 = enregistrerAlignementModule(
      'module1',
      alignerColonne(preferencesParDefaut(), 'a', { h: 'left' }),
      stockage,
    );
    enregistrerAlignementModule('module2', changerDensite(preferencesParDefaut(), 'confort'), stockage);
    expect(lireAlignementModule('module1', stockage)).toEqual(module1);
    expect(lireAlignementModule('module2', stockage).densiteGlobale).toBe('confort');
    expect(reinitialiserAlignement('module1', stockage)).toEqual(preferencesParDefaut());
    expect(nombreReglages(lireAlignementModule('module1', stockage))).toBe(0);
    expect(lireAlignementModule('module2', stockage).densiteGlobale).toBe('confort');
  });

  it('lit du JSON illisible comme aucune préférence et ignore un échec d’écriture', () => {
    stockage.valeurs.set(CLE_ALIGNEMENT_TABLES, '{pas du json');
    expect(lireAlignementModule('module1', stockage)).toEqual(preferencesParDefaut());
    const plein = {
      ...stockage,
      setItem: () => {
        throw new Error('QuotaExceededError');
      },
    };
    expect(enregistrerAlignementModule('module1', { densiteGlobale: 'compact' }, plein).densiteGlobale).toBe('compact');
  });
});
