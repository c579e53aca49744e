// "Formation hors ligne": the learner's progression over the modules, practice in training mode,
// the evaluations marked out of 20, and the documents they unlock (answer key, certificates and,
// once every module is passed, the diploma).
//
// Props:
// - `modules`: the modules, in their order.
// - `apprenant`: the signed-in account's full name, under which results are kept.
// - `structure`: the organisation identity, for the subject's and answer key's letterhead.
// - `onDemarrerPratique(moduleId)`: turns training mode on and opens the module.
// - `ouvrirDocument`: opens the document viewer.
import { useEffect, useMemo, useState } from 'preact/hooks';
import '../../kit/page-secondaire.css';
import './formation.css';
import { uneALaFois } from '../../core/commun/une-a-la-fois';
import { ecrireLigneFormation, lireLignesFormation, type LigneFormation } from '../../core/donnees/formation';
import { lireTable } from '../../core/donnees/lectures';
import { identiteApplication } from '../../core/identite/identite-application';
import type { DefinitionModule, IdModule } from '../../core/modules/types';
import type { Structure } from '../../core/parametres/structure';
import type { DemandeDocument } from '../../documents/demande-document';
import type { Orientation } from '../../documents/definition';
import { demandeEvaluation, demandeTitre, titreCertificat, titreDiplome } from '../../documents/demande-formation';
import type { NatureEvaluation } from '../../documents/evaluation';
import { Icone } from '../../kit/Icone';
import { LigneMessage } from '../../kit/LigneMessage';
import { noterEvaluation, type Reponses } from '../../workspace/formation/notation';
import { compterFichesFormation, diplomeAcquis, texteProgression } from '../../workspace/formation/progression';
import { questionsEvaluation } from '../../workspace/formation/questions';
import { CarteModuleFormation } from './CarteModuleFormation';
import { FormulaireEvaluation } from './FormulaireEvaluation';

export interface ProprietesEcranFormation {
  readonly modules: readonly DefinitionModule[];
  readonly apprenant: string;
  readonly structure: Structure;
  readonly onDemarrerPratique: (moduleId: IdModule) => void;
  readonly ouvrirDocument: (demande: DemandeDocument) => void;
}

const MESSAGE_LECTURE_IMPOSSIBLE = 'Lecture des résultats de formation impossible : ';

export function EcranFormation({
  modules,
  apprenant,
  structure,
  onDemarrerPratique,
  ouvrirDocument,
}: ProprietesEcranFormation) {
  const [lignes, setLignes] = useState<readonly LigneFormation[]>([]);
  const [fiches, setFiches] = useState<Partial<Record<IdModule, number>>>({});
  const [message, setMessage] = useState('');
  const [evalue, setEvalue] = useState<IdModule>();
  const [orientation, setOrientation] = useState<Orientation>('portrait');
  const [enregistrement, setEnregistrement] = useState(false);

  useEffect(() => {
    let actif = true;
    Promise.all([lireLignesFormation(apprenant), compterFichesFormation(modules, lireTable)]).then(
      ([lues, comptes]) => {
        if (!actif) return;
        setLignes(lues);
        setFiches(comptes);
      },
      (erreur: unknown) => {
        if (actif)
          setMessage(`${MESSAGE_LECTURE_IMPOSSIBLE}${erreur instanceof Error ? erreur.message : String(erreur)}`);
      },
    );
    return () => {
      actif = false;
    };
  }, [apprenant, modules]);

  const ligneDe = (moduleId: IdModule) => lignes.find((ligne) => ligne.module_id === moduleId);
  const ouvrirEvaluation = (nature: NatureEvaluation, module: DefinitionModule) => {
    const note = ligneDe(module.id)?.note;
    ouvrirDocument(
      demandeEvaluation(
        nature,
        module,
        orientation,
        { apprenant, structure, ...(note === undefined ? {} : { note }) },
        setOrientation,
      ),
    );
  };

  const correction = useMemo(
    () =>
      uneALaFois(async (module: DefinitionModule, reponses: Reponses) => {
        const resultat = noterEvaluation({
          module,
          questions: questionsEvaluation(module),
          reponses,
          apprenant,
          precedente: lignes.find((ligne) => ligne.module_id === module.id),
          maintenant: new Date(),
        });
        if (!resultat.ok) {
          setMessage(resultat.message);
          return;
        }
        try {
          await ecrireLigneFormation(resultat.ligne);
        } catch (erreur) {
          setMessage(
            `Enregistrement de la note impossible : ${erreur instanceof Error ? erreur.message : String(erreur)}`,
          );
          return;
        }
        setLignes((actuelles) => [...actuelles.filter((l) => l.id !== resultat.ligne.id), resultat.ligne]);
        setMessage(resultat.message);
        setEvalue(undefined);
      }, setEnregistrement),
    [apprenant, lignes],
  );

  const moduleEvalue = modules.find((module) => module.id === evalue);
  return (
    <div class="korvel-page korvel-ecran-formation">
      <div>
        <h1>Formation officielle — {identiteApplication.nom}</h1>
        <p class="korvel-page-doux">{texteProgression(apprenant, lignes, modules.length)}</p>
      </div>
      <LigneMessage
        message={message}
        onFermer={() => {
          setMessage('');
        }}
      />
      {moduleEvalue && (
        <FormulaireEvaluation
          key={moduleEvalue.id}
          module={moduleEvalue}
          questions={questionsEvaluation(moduleEvalue)}
          enCours={enregistrement}
          onSujet={() => {
            ouvrirEvaluation('sujet', moduleEvalue);
          }}
          onAnnuler={() => {
            setEvalue(undefined);
          }}
          onValider={(reponses) => void correction.lancer(moduleEvalue, reponses)}
        />
      )}
      {diplomeAcquis(modules, lignes) && (
        <section class="korvel-carte korvel-formation-diplome">
          <h2>
            <Icone nom="diplome" />
            Diplôme officiel KORVEL de fin de formation acquis
          </h2>
          <p>Tous les 5 modules ont atteint le seuil de 14/20.</p>
          <div class="korvel-page-actions">
            <button
              type="button"
              class="korvel-bouton korvel-bouton-principal"
              onClick={() => {
                ouvrirDocument(demandeTitre(titreDiplome(apprenant, new Date())));
              }}
            >
              Ouvrir le diplôme officiel KORVEL
            </button>
          </div>
        </section>
      )}
      <div class="korvel-formation-cartes">
        {modules.map((module) => (
          <CarteModuleFormation
            key={module.id}
            module={module}
            fiches={fiches[module.id] ?? 0}
            ligne={ligneDe(module.id)}
            actions={{
              pratiquer: () => {
                onDemarrerPratique(module.id);
              },
              evaluer: () => {
                setEvalue(module.id);
                setMessage('');
              },
              sujet: () => {
                ouvrirEvaluation('sujet', module);
              },
              corrige: () => {
                ouvrirEvaluation('corrige', module);
              },
              certificat: () => {
                ouvrirDocument(demandeTitre(titreCertificat(module, apprenant, ligneDe(module.id), new Date())));
              },
            }}
          />
        ))}
      </div>
    </div>
  );
}
