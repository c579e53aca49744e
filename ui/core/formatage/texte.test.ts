import { describe, expect, it } from 'vitest';
import { enchainerPhrases, enumererPhrases } from './texte';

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

describe('phrases à la suite', () => {
  it.each<[string, string[], string]>([
    [
      'une phrase finie garde son point',
      ['Fichier « a.pdf » téléchargé.', 'Format : Portrait (A4 vertical)'],
      'Fichier « a.pdf » téléchargé. Format : Portrait (A4 vertical).',
    ],
    [
      'une phrase sans point en reçoit un',
      ['Fichier enregistré dans : /tmp/a.pdf', 'Format : Paysage (A4 horizontal)'],
      'Fichier enregistré dans : /tmp/a.pdf. Format : Paysage (A4 horizontal).',
    ],
    [
      'les points de suspension restent',
      ['Vérification en cours...', 'Patientez'],
      'Vérification en cours... Patientez.',
    ],
    ['les points d’interrogation et d’exclamation restent', ['Imprimer ?', 'Non !'], 'Imprimer ? Non !'],
    ['les blancs autour ne comptent pas', ['  Impression prête.  ', ' Suite '], 'Impression prête. Suite.'],
  ])('%s', (_, phrases, attendu) => {
    expect(enchainerPhrases(phrases)).toBe(attendu);
  });
});
