import type { LigneFormation } from '../../core/donnees/formation';
import type { DefinitionModule } from '../../core/modules/types';
import { Icone } from '../../kit/Icone';
import { estReussi } from '../../workspace/formation/notation';
import { badgeModule, texteCarte } from '../../workspace/formation/progression';

// One module on the training screen: its practice count, mark and badge, and what the learner
// can do next; the answer key and the certificate only once the module is passed.

export interface ActionsCarte {
  readonly pratiquer: () => void;
  readonly evaluer: () => void;
  readonly sujet: () => void;
  readonly corrige: () => void;
  readonly certificat: () => void;
}

export function CarteModuleFormation({
  module,
  fiches,
  ligne,
  actions,
}: {
  module: DefinitionModule;
  fiches: number;
  ligne: LigneFormation | undefined;
  actions: ActionsCarte;
}) {
  const badge = badgeModule(ligne);
  return (
    <section class="korvel-carte korvel-formation-carte" aria-label={module.nom}>
      <div class="korvel-formation-carte-titre">
        <h2>
          <Icone nom={module.icone} />
          {module.nom}
        </h2>
        <span class={`korvel-formation-badge ${badge.ton}`}>{badge.texte}</span>
      </div>
      <p class="korvel-page-doux">{texteCarte(module, fiches, ligne)}</p>
      <div class="korvel-page-actions">
        <button type="button" class="korvel-bouton" onClick={actions.pratiquer}>
          <Icone nom="formation" />
          S'entraîner en mode formation
        </button>
        <button type="button" class="korvel-bouton korvel-bouton-principal" onClick={actions.evaluer}>
          Passer l'évaluation (/20)
        </button>
        <button type="button" class="korvel-bouton" onClick={actions.sujet}>
          <Icone nom="document" />
          Sujet PDF
        </button>
        {estReussi(ligne?.note) && (
          <>
            <button type="button" class="korvel-bouton" onClick={actions.corrige}>
              <Icone nom="check" />
              Corrigé PDF
            </button>
            <button type="button" class="korvel-bouton" onClick={actions.certificat}>
              <Icone nom="certificat" />
              Certificat officiel
            </button>
          </>
        )}
      </div>
    </section>
  );
}
