import { describe, expect, it } from 'vitest';
import { statutPin } from './statut-pin';

describe('statutPin', () => {
  it.each([
    [0, false, false, 'Saisissez vos 6 chiffres'],
    [1, false, false, 'Saisie en cours : 1 / 6 chiffres'],
    [5, false, false, 'Saisie en cours : 5 / 6 chiffres'],
    [6, false, false, '6 / 6 chiffres saisis — prêt à déverrouiller'],
    [0, false, true, 'Code PIN erroné — saisissez vos 6 chiffres'],
    [6, true, false, 'Vérification sécurisée…'],
    [0, true, true, 'Vérification sécurisée…'],
  ])('%i chiffres, vérification %s, erreur %s', (longueur, verification, erreur, attendu) => {
    expect(statutPin(longueur, verification, erreur)).toBe(attendu);
  });
});
