import { describe, expect, it } from 'vitest';
import { blocsJournal, categoriesJournal, idTestFiltre, libellePoints, type EntreeVersion } from './journal-nouveautes';

const resume = (filtre: Parameters<typeof blocsJournal>[0], installee = '2.1.0', versions?: EntreeVersion[]) =>
  blocsJournal(filtre, installee, versions).map((b) => ({
    titre: `${b.version}${b.actuelle ? ' (actuelle)' : ''}`,
    points: libellePoints(b.changements.length),
    categories: b.changements.map((c) => c.categorie),
  }));

describe('journal des nouveautés', () => {
  it.each([
    ['Tout', '5 points', ['Nouveautés', 'Nouveautés', 'Nouveautés', 'Améliorations', 'Corrections']],
    ['Nouveautés', '3 points', ['Nouveautés', 'Nouveautés', 'Nouveautés']],
    ['Améliorations', '1 point', ['Améliorations']],
    ['Corrections', '1 point', ['Corrections']],
  ] as const)('filtre %s : %s', (filtre, points, categories) => {
    expect(resume(filtre)).toEqual([{ titre: '2.1.0 (actuelle)', points, categories: [...categories] }]);
  });

  it('le premier bloc porte la version installée ; une version sans changement filtré n’est pas dessinée', () => {
    const versions: EntreeVersion[] = [
      { version: '2.2.0', date: '01/03/2027', resume: 'r', changements: [{ categorie: 'Nouveautés', texte: 'a' }] },
      { version: '2.1.0', date: '01/12/2026', resume: 'r', changements: [{ categorie: 'Corrections', texte: 'b' }] },
    ];
    expect(resume('Tout', '2.2.1', versions).map((b) => b.titre)).toEqual(['2.2.1 (actuelle)', '2.1.0']);
    expect(resume('Corrections', '2.2.1', versions).map((b) => b.titre)).toEqual(['2.1.0']);
    expect(resume('Améliorations', '2.2.1', versions)).toEqual([]);
  });

  it('identifiants de test des filtres, sans accents', () => {
    expect(categoriesJournal.map(idTestFiltre)).toEqual([
      'filtre-maj-tout',
      'filtre-maj-nouveautes',
      'filtre-maj-ameliorations',
      'filtre-maj-corrections',
    ]);
  });
});
