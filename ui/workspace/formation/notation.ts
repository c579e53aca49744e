// Marking an evaluation and keeping a learner's result: the best mark stays, and the reference
// and pass dates, once given, are never drawn again.
import { idLigneFormation, type LigneFormation } from '../../core/donnees/formation';
import { dateDuJour } from '../../core/formatage/dates';
import { identiteApplication } from '../../core/identite/identite-application';
import type { DefinitionModule, IdModule } from '../../core/modules/types';
import type { Question } from './questions';

export const SEUIL_REUSSITE = 14;
export const POINTS_PAR_BONNE_REPONSE = 4;
const CHIFFRES_REFERENCE = 4;

export const MESSAGE_REPONSES_MANQUANTES = "Répondez à l'ensemble des 5 questions avant de valider votre évaluation.";

/** The option chosen for each question, by index; undefined while unanswered. */
export type Reponses = readonly (number | undefined)[];

export type ResultatEvaluation =
  | { readonly ok: false; readonly message: string }
  | {
      readonly ok: true;
      readonly score: number;
      readonly justes: number;
      readonly ligne: LigneFormation;
      readonly message: string;
    };

export const estReussi = (note: number | undefined): boolean => (note ?? 0) >= SEUIL_REUSSITE;

const quatreDerniersChiffres = (ms: number): string => String(Math.trunc(ms)).slice(-CHIFFRES_REFERENCE);

/** The reference a certificate carries before any row holds one. */
export const referenceCertificatProvisoire = (moduleId: IdModule): string =>
  `CERT-${identiteApplication.codeCourt}-${moduleId.toUpperCase()}`;

export const referenceCertificat = (moduleId: IdModule, ms: number): string =>
  `${referenceCertificatProvisoire(moduleId)}-${quatreDerniersChiffres(ms)}`;

export const referenceDiplome = (ms: number): string =>
  `DIPL-${identiteApplication.codeCourt}-${quatreDerniersChiffres(ms)}`;

export function messageEvaluation(nom: string, score: number, justes: number): string {
  return score >= SEUIL_REUSSITE
    ? `Évaluation réussie pour « ${nom} » : ${score}/20 (${justes}/5 bonnes réponses). Certificat et corrigé officiels débloqués !`
    : `Note obtenue : ${score}/20 (${justes}/5). Le seuil requis est de 14/20 — relisez le sujet ou le guide et réessayez.`;
}

export interface Evaluation {
  readonly module: DefinitionModule;
  readonly questions: readonly Question[];
  readonly reponses: Reponses;
  readonly apprenant: string;
  /** The learner's stored row for this module, if any. */
  readonly precedente: LigneFormation | undefined;
  readonly maintenant: Date;
}

export function noterEvaluation(evaluation: Evaluation): ResultatEvaluation {
  const { module, questions, reponses, apprenant, precedente, maintenant } = evaluation;
  if (questions.some((_, i) => reponses[i] === undefined)) return { ok: false, message: MESSAGE_REPONSES_MANQUANTES };
  const justes = questions.filter((question, i) => reponses[i] === question.bonneIndex).length;
  const score = justes * POINTS_PAR_BONNE_REPONSE;
  const note = Math.max(precedente?.note ?? 0, score);
  const aujourdhui = dateDuJour(maintenant);
  const datePassage = estReussi(note) ? (precedente?.date_reussite ?? aujourdhui) : undefined;
  const ligne: LigneFormation = {
    id: idLigneFormation(apprenant, module.id),
    apprenant_id: apprenant,
    module_id: module.id,
    etat: estReussi(note) ? 'reussi' : 'en_cours',
    note,
    reference: precedente?.reference ?? referenceCertificat(module.id, maintenant.getTime()),
    ...(datePassage === undefined
      ? {}
      : { date_reussite: datePassage, date_delivrance: precedente?.date_delivrance ?? datePassage }),
  };
  return { ok: true, score, justes, ligne, message: messageEvaluation(module.nom, score, justes) };
}
