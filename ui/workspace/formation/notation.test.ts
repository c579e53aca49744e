import { describe, expect, it } from 'vitest';
import type { LigneFormation } from '../../core/donnees/formation';
import { listeModules, moduleParId } from '../../core/modules/liste-modules';
import type { DefinitionModule } from '../../core/modules/types';
import { MESSAGE_REPONSES_MANQUANTES, noterEvaluation, type Reponses } from './notation';
import { diplomeAcquis } from './progression';
import { questionsEvaluation } from './questions';

const module3 = moduleParId('module3') as DefinitionModule;
const questions = questionsEvaluation(module3);

/** The answers of a learner who gets the first `justes` questions right and the others wrong. */
const reponses = (justes: number): Reponses =>
  questions.map((q, i) => (i < justes ? q.bonneIndex : (q.bonneIndex + 1) % 3));

function passer(justes: number, precedente: LigneFormation | undefined, jour: string) {
  const resultat = noterEvaluation({
    module: module3,
    questions,
    reponses: reponses(justes),
    apprenant: 'Awa Mabiala',
    precedente,
    maintenant: new Date(`${jour}T10:00:00`),
  });
  if (!resultat.ok) throw new Error(resultat.message);
  return resultat;
}

describe('noterEvaluation', () => {
  it('12 puis 16 puis 8 : la meilleure note, les dates et la référence restent, le message donne 8', () => {
    const premier = passer(3, undefined, '2026-03-02');
    expect(premier.ligne).toEqual({
      id: 'Awa Mabiala::module3',
      apprenant_id: 'Awa Mabiala',
      module_id: 'module3',
      etat: 'en_cours',
      note: 12,
      reference: expect.stringMatching(/^CERT-THE-MODULE3-\d{4}$/u) as string,
    });

    const deuxieme = passer(4, premier.ligne, '2026-03-05');
    expect(deuxieme.ligne).toMatchObject({
      etat: 'reussi',
      note: 16,
      date_reussite: '05/03/2026',
      date_delivrance: '05/03/2026',
      reference: premier.ligne.reference,
    });
    expect(deuxieme.message).toBe(
      `Évaluation réussie pour « ${module3.nom} » : 16/20 (4/5 bonnes réponses). Certificat et corrigé officiels débloqués !`,
    );

    const troisieme = passer(2, deuxieme.ligne, '2026-04-20');
    expect(troisieme.ligne).toEqual(deuxieme.ligne);
    expect(troisieme.score).toBe(8);
    expect(troisieme.message).toBe(
      'Note obtenue : 8/20 (2/5). Le seuil requis est de 14/20 — relisez le sujet ou le guide et réessayez.',
    );
  });

  it('une question sans réponse bloque la notation', () => {
    const incomplete = [...reponses(5)];
    incomplete[4] = undefined;
    expect(
      noterEvaluation({
        module: module3,
        questions,
        reponses: incomplete,
        apprenant: 'Awa',
        precedente: undefined,
        maintenant: new Date(),
      }),
    ).toEqual({ ok: false, message: MESSAGE_REPONSES_MANQUANTES });
  });
});

describe('questionsEvaluation', () => {
  it('module1 : la référence de la création et son dossier artistique sont les bonnes réponses', () => {
    const [, q2, q3] = questionsEvaluation(listeModules[0] as DefinitionModule);
    expect(q2?.options[q2.bonneIndex]).toBe('Réf. création');
    expect(q3?.options[q3.bonneIndex]).toBe('Dossier artistique et fiche de distribution de la pièce A4');
  });

  it('un module sans champ obligatoire ni document se rabat sur son premier champ et un document nommé', () => {
    const nu = { ...module3, champs: module3.champs.map((c) => ({ ...c, obligatoire: false })), documents: [] };
    const [, q2, q3] = questionsEvaluation(nu);
    expect(q2?.options[1]).toBe(module3.champs[0]?.libelle);
    expect(q3?.options[1]).toBe(`Document ${module3.nom} A4`);
  });
});

describe('diplomeAcquis', () => {
  const ligne = (module_id: LigneFormation['module_id'], note: number): LigneFormation => ({
    id: `a::${module_id}`,
    apprenant_id: 'a',
    module_id,
    etat: note >= 14 ? 'reussi' : 'en_cours',
    note,
    reference: 'r',
  });
  it.each([
    ['cinq modules à 16', [16, 16, 16, 16, 16], true],
    ['un module à 12', [16, 16, 12, 16, 16], false],
    ['quatre modules seulement', [16, 16, 16, 16], false],
  ])('%s → %s', (_, notes, attendu) => {
    const lignes = notes.map((note, i) => ligne(`module${i + 1}` as LigneFormation['module_id'], note));
    expect(diplomeAcquis(listeModules, lignes)).toBe(attendu);
  });
});
