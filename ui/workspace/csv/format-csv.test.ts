import { describe, expect, it } from 'vitest';
import { protegerFormule, retirerProtection } from './format-csv';

describe('protection des cellules qu’un tableur prendrait pour une formule', () => {
  it.each([
    ['=SOMME(A1:A3)', "'=SOMME(A1:A3)"],
    ['+242 06 000', "'+242 06 000"],
    ['-5', "'-5"],
    ['@cmd', "'@cmd"],
    ['\tx', "'\tx"],
    ['\rx', "'\rx"],
    ["'=déjà", "''=déjà"],
    ["l'acteur", "l'acteur"],
    ['Théâtre', 'Théâtre'],
    ['', ''],
  ])('%j s’écrit %j et se relit à l’identique', (texte, ecrit) => {
    expect(protegerFormule(texte)).toBe(ecrit);
    expect(retirerProtection(ecrit)).toBe(texte);
  });

  it('une apostrophe tapée devant un texte ordinaire reste', () => {
    expect(retirerProtection("'bonjour")).toBe("'bonjour");
  });
});
