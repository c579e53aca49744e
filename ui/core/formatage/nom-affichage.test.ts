import { describe, expect, it } from 'vitest';
import { listeModules } from '../modules/liste-modules';
import { nomAffichage } from './nom-affichage';

describe('nomAffichage', () => {
  it('donne la référence de chacun des cinq modules', () => {
    const noms = listeModules.map((module) => nomAffichage(module.exemples[0]));
    expect(noms).toEqual(['CRE-THE-2026-01', 'REP-THE-01', 'SPE-THE-01', 'MAL-COS-01', 'FIN-THE-01']);
  });

  it.each([
    ['les clés connues dans leur ordre', { designation: 'Malle', numero_contrat: ' C-12 ', id: 'x' }, 'C-12'],
    ['une clé connue vide est sautée', { numero_evenement: '  ', nom_complet: 'Awa Mabiala', id: 'x' }, 'Awa Mabiala'],
    ['un nombre', { numero: 42, id: 'x' }, '42'],
    [
      'la première clé numero/reference/code',
      { titre: 'T', reference_piece: '', code_lieu: 'L-1', numero_x: 'N' },
      'L-1',
    ],
    ['l’identifiant en dernier recours', { titre: 'T', id: 'a1b2' }, 'a1b2'],
    ['rien du tout', { titre: 'T' }, ''],
  ])('%s', (_, enregistrement, attendu) => {
    expect(nomAffichage(enregistrement)).toBe(attendu);
  });

  it('ne lit pas les propriétés héritées', () => {
    expect(nomAffichage(Object.create({ numero: 'hérité' }) as object)).toBe('');
  });

  it('accepte toute valeur', () => {
    for (const valeur of [undefined, null, 'texte', 12, []]) expect(nomAffichage(valeur)).toBe('');
  });
});
