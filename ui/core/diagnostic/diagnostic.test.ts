import { describe, expect, it } from 'vitest';
import { texteDiagnostic } from './diagnostic';

describe('texteDiagnostic', () => {
  it('résume chaque vérification sur une ligne, en attente comprise', () => {
    const texte = texteDiagnostic(
      {
        'Pont natif': { ok: false, texte: 'Navigateur (aucun hôte natif)' },
        'Stockage local': { ok: true, texte: 'Ouverture n° 3' },
        Chiffrement: undefined,
      },
      new Date('2026-12-14T10:00:00.000Z'),
    );
    expect(texte.split('\n')).toEqual([
      'KORVEL Scenarel Pro 2.1.0',
      'Plateforme : web',
      'Date : 2026-12-14T10:00:00.000Z',
      'Pont natif : ÉCHEC · Navigateur (aucun hôte natif)',
      'Stockage local : OK · Ouverture n° 3',
      'Chiffrement : en cours',
      '',
    ]);
  });
});
