import { useEffect, useRef, useState } from 'preact/hooks';
import type { DefinitionModule } from '../../core/modules/types';
import { BoutonAction } from '../../kit/BoutonAction';
import type { Reponses } from '../../workspace/formation/notation';
import type { Question } from '../../workspace/formation/questions';

// The five questions of a module's evaluation, one radio group each. The answers live only here:
// "Annuler" forgets them.

export interface ProprietesFormulaireEvaluation {
  readonly module: DefinitionModule;
  readonly questions: readonly Question[];
  readonly enCours: boolean;
  readonly onSujet: () => void;
  readonly onAnnuler: () => void;
  readonly onValider: (reponses: Reponses) => void;
}

export function FormulaireEvaluation({
  module,
  questions,
  enCours,
  onSujet,
  onAnnuler,
  onValider,
}: ProprietesFormulaireEvaluation) {
  const [reponses, setReponses] = useState<Reponses>(() => questions.map(() => undefined));
  // Opened from a card further down the page, the form comes into view.
  const formulaire = useRef<HTMLFormElement>(null);
  useEffect(() => {
    formulaire.current?.scrollIntoView({ block: 'start' });
  }, []);
  return (
    <form
      ref={formulaire}
      class="korvel-carte korvel-evaluation"
      aria-label={`Évaluation ${module.nom}`}
      onSubmit={(evenement) => {
        evenement.preventDefault();
        onValider(reponses);
      }}
    >
      <div class="korvel-page-entete">
        <h2>Évaluation vérifiée — {module.nom} (notée sur 20)</h2>
        <button type="button" class="korvel-bouton" onClick={onSujet}>
          Sujet PDF / Imprimer
        </button>
      </div>
      {questions.map((question, i) => (
        <fieldset key={question.id} class="korvel-evaluation-question">
          <legend>
            Question {i + 1}/5 — {question.enonce}
          </legend>
          {question.options.map((option, j) => (
            <label key={j} class="korvel-evaluation-option">
              <input
                type="radio"
                name={`${module.id}-${question.id}`}
                checked={reponses[i] === j}
                onChange={() => {
                  setReponses((actuelles) => actuelles.map((r, k) => (k === i ? j : r)));
                }}
              />
              <span>{option}</span>
            </label>
          ))}
        </fieldset>
      ))}
      <div class="korvel-page-actions">
        <button type="button" class="korvel-bouton" onClick={onAnnuler}>
          Annuler
        </button>
        <BoutonAction type="submit" class="korvel-bouton korvel-bouton-principal" enCours={enCours}>
          Corriger et noter (/20)
        </BoutonAction>
      </div>
    </form>
  );
}
