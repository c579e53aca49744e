import { describe, expect, it } from 'vitest';
import { estAppareilSecondaire } from './demarrage';

describe('appareil principal ou secondaire', () => {
  it.each<[string, string, string, boolean, boolean, boolean]>([
    ['fenêtre du programme', '/index.html', '', false, true, false],
    ['fenêtre du programme, chemin de jonction', '/rejoindre-equipe', '', false, true, true],
    ['fenêtre du programme, invitation', '/index.html', '?invite=123456', false, true, true],
    ['navigateur, page du serveur local', '/', '', true, false, true],
    ['navigateur, chemin de jonction', '/rejoindre-equipe/123456', '', false, false, true],
    ['navigateur, page ordinaire', '/', '', false, false, false],
  ])('%s', (_, chemin, recherche, servieParServeurLocal, hotePresent, attendu) => {
    expect(estAppareilSecondaire({ chemin, recherche, servieParServeurLocal, hotePresent })).toBe(attendu);
  });
});
