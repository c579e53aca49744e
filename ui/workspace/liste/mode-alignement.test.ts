import { describe, expect, it } from 'vitest';
import { definitionCreations } from '../../core/modules/creations';
import { LIGNE_EN_TETE, preferencesParDefaut } from './alignement';
import {
  appliquerChoix,
  basculerModeAlignement,
  cliquerCellule,
  cliquerEnTete,
  libelleCible,
  MODE_ALIGNEMENT_INITIAL,
  TEXTE_SANS_CIBLE,
  type ModeAlignement,
} from './mode-alignement';

const actif = (plus: Partial<ModeAlignement> = {}): ModeAlignement => ({
  ...MODE_ALIGNEMENT_INITIAL,
  actif: true,
  ...plus,
});
const affiches = [{ id: 'a' }, { id: 'b' }];

describe('mode d’alignement', () => {
  it('cible la première cellule en s’allumant sans cible, garde une cible existante', () => {
    expect(basculerModeAlignement(MODE_ALIGNEMENT_INITIAL, { idLigne: 'a', cle: 'code_piece' })).toEqual(
      actif({ cible: { idLigne: 'a', cle: 'code_piece' } }),
    );
    expect(basculerModeAlignement(MODE_ALIGNEMENT_INITIAL, undefined)).toEqual(actif());
    const cible = { idLigne: 'b', cle: 'statut' };
    expect(basculerModeAlignement({ actif: false, cible, portee: 'colonne' }, { idLigne: 'a', cle: 'x' })).toEqual({
      actif: true,
      cible,
      portee: 'colonne',
    });
    expect(basculerModeAlignement(actif(), undefined).actif).toBe(false);
  });

  it.each([
    ['clic simple hors mode : tri', MODE_ALIGNEMENT_INITIAL, false, undefined],
    ['double clic hors mode : colonne ciblée', MODE_ALIGNEMENT_INITIAL, true, 'colonne'],
    ['clic simple dans le mode', actif(), false, 'colonne'],
  ] as const)('tête — %s', (_cas, mode, double, portee) => {
    expect(cliquerEnTete(mode, 'statut', double)?.portee).toBe(portee);
  });

  it('un clic de cellule dans le mode cible la cellule', () => {
    expect(cliquerCellule(MODE_ALIGNEMENT_INITIAL, 'a', 'statut', false)).toBeUndefined();
    expect(cliquerCellule(actif({ portee: 'colonne' }), 'a', 'statut', false)).toEqual(
      actif({ cible: { idLigne: 'a', cle: 'statut' }, portee: 'cellule' }),
    );
  });

  it.each([
    [
      'colonne',
      actif({ cible: { idLigne: 'a', cle: 'statut' }, portee: 'colonne' }),
      { h: 'left' },
      { colonnes: { statut: { h: 'left' } } },
    ],
    [
      'cellule',
      actif({ cible: { idLigne: 'a', cle: 'statut' } }),
      { v: 'top' },
      { cellules: { 'a::statut': { v: 'top' } } },
    ],
    [
      'cellule d’en-tête',
      actif({ cible: { idLigne: LIGNE_EN_TETE, cle: 'statut' } }),
      { pad: 'confort' },
      { cellules: { '__header__::statut': { pad: 'confort' } } },
    ],
    ['marges sans cible', actif(), { pad: 'compact' }, { densiteGlobale: 'compact' }],
    ['horizontal sans cible', actif(), { h: 'left' }, undefined],
  ] as const)('choix — %s', (_cas, mode, choix, attendu) => {
    const resultat = appliquerChoix(preferencesParDefaut(), mode, choix);
    if (attendu === undefined) expect(resultat).toBeUndefined();
    else expect(resultat).toMatchObject(attendu);
  });

  it.each([
    [MODE_ALIGNEMENT_INITIAL, TEXTE_SANS_CIBLE],
    [actif({ cible: { idLigne: LIGNE_EN_TETE, cle: 'titre_spectacle' } }), 'En-tête · Titre de la pièce'],
    [actif({ cible: { idLigne: 'b', cle: 'statut' } }), 'Ligne 2 · Statut'],
    [actif({ cible: { idLigne: 'z', cle: 'statut' } }), TEXTE_SANS_CIBLE],
  ])('libellé de la cible %#', (mode, attendu) => {
    expect(libelleCible(mode, definitionCreations, affiches)).toBe(attendu);
  });
});
