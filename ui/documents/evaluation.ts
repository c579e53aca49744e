// The evaluation subject and its answer key as ordinary documents: sections of questions, one
// box to tick per option, the right one ticked in the key.
import { dateDuJour } from '../core/formatage/dates';
import { identiteApplication } from '../core/identite/identite-application';
import type { DefinitionModule } from '../core/modules/types';
import { questionsEvaluation } from '../workspace/formation/questions';
import { SEUIL_REUSSITE } from '../workspace/formation/notation';
import type { DefinitionDocument, Orientation, SectionDocument, StructureDocument } from './definition';

export type NatureEvaluation = 'sujet' | 'corrige';

export interface ContexteEvaluation {
  readonly apprenant: string;
  /** The learner's stored mark; the key shows the pass mark without one. */
  readonly note?: number;
  readonly structure: StructureDocument;
}

const codeModule = (module: DefinitionModule) => `${identiteApplication.codeCourt}-${module.id.toUpperCase()}`;
const titreQuestion = (i: number, enonce: string) => `Question ${i + 1}/5 — ${enonce}`;

export function documentEvaluation(
  nature: NatureEvaluation,
  module: DefinitionModule,
  orientation: Orientation,
  contexte: ContexteEvaluation,
): DefinitionDocument {
  const { nom, objetCentral } = module;
  const questions = questionsEvaluation(module);
  const commun = {
    sousTitre: `${identiteApplication.nom} · Formation hors ligne certifiante`,
    dateDocument: dateDuJour(),
    structure: contexte.structure,
    signable: false,
    orientation,
  };
  if (nature === 'sujet') {
    const consignes: SectionDocument = {
      titre: "Consignes de l'évaluation (/20)",
      encadre: 'simple',
      paragraphes: [
        `Apprenant : ${contexte.apprenant} · Module : ${nom} (${objetCentral}).`,
        'Cochez une seule réponse par question (5 questions × 4 points = 20 points, seuil de réussite : 14/20).',
      ],
    };
    return {
      ...commun,
      titre: `Sujet d'évaluation officielle — ${nom}`,
      reference: `SUJ-${codeModule(module)}`,
      sections: [
        consignes,
        ...questions.map((q, i) => ({ titre: titreQuestion(i, q.enonce), points: q.options.map((o) => `[ ] ${o}`) })),
      ],
    };
  }
  const rappel: SectionDocument = {
    titre: 'Rappel pédagogique & barème (/20)',
    encadre: 'simple',
    paragraphes: [
      `Apprenant : ${contexte.apprenant} · Module évalué : ${nom} (${objetCentral}).`,
      `Note validée : ${contexte.note ?? SEUIL_REUSSITE}/20 (seuil officiel : 14/20 — 4 points par bonne réponse).`,
    ],
  };
  return {
    ...commun,
    titre: `Corrigé officiel d'évaluation — ${nom}`,
    reference: `CORR-${codeModule(module)}`,
    sections: [
      rappel,
      ...questions.map((q, i): SectionDocument => ({
        titre: titreQuestion(i, q.enonce),
        encadre: 'juridique',
        paragraphes: [`Bonne réponse : ${q.options[q.bonneIndex]}`, `Explication : ${q.explication}`],
        points: q.options.map((o, j) => `${j === q.bonneIndex ? '[X]' : '[ ]'} ${o}`),
      })),
    ],
  };
}

export const nomFichierEvaluation = (nature: NatureEvaluation, module: DefinitionModule): string =>
  `${nature}-${module.id}-${identiteApplication.codeCourt.toLowerCase()}.pdf`;
