import { describe, expect, it } from 'vitest';
import { enumererPhrases } from './texte';

describe('phrases insérées dans une autre', () => {
  it.each<[string, string[], string]>([
    [
      'une phrase perd son point final',
      ['Rôle Lecteur : accès strictement en lecture seule.'],
      'Rôle Lecteur : accès strictement en lecture seule',
    ],
    [
      'chaque phrase d’une liste le perd',
      ['fiche a : Refusé.', 'fiche b : Conflit.'],
      'fiche a : Refusé ; fiche b : Conflit',
    ],
    ['une phrase sans point reste entière', ['fiche a : refusé'], 'fiche a : refusé'],
    ['les points de suspension restent', ['Vérification en cours...'], 'Vérification en cours...'],
    ['les points d’interrogation et d’exclamation restent', ['Pourquoi ?', 'Non !'], 'Pourquoi ? ; Non !'],
    ['les blancs de la fin ne cachent pas le point', ['Refusé.  '], 'Refusé'],
  ])('%s', (_, phrases, attendu) => {
    expect(enumererPhrases(phrases)).toBe(attendu);
  });
});
