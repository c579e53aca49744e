// The offline help: a "Prise en main" tab and one tab per module, and the printable guide.
//
// Props:
// - `structure`: the organisation identity, for the guide's letterhead.
// - `ouvrirModule`: opens a module's list ("Ouvrir <module>").
// - `ouvrirDocument` (optional): opens the document viewer; "Guide PDF / Imprimer" only with it.
// - `ouvrirFormation` (optional): opens the training screen; "Ouvrir la Formation" only with it.
// - `ouvrirMisesAJour` (optional): opens "Mises à jour & Nouveautés"; the shell gives it on the
//   main device only.
import { useState } from 'preact/hooks';
import '../../kit/page-secondaire.css';
import './aide.css';
import { documentAssocie, documentGuide, etapesModule, nomCourtModule, themesPriseEnMain } from '../../core/aide/guide';
import type { DocumentAOuvrir } from '../../core/commun/document-a4';
import { identiteApplication } from '../../core/identite/identite-application';
import { listeModules, moduleParId } from '../../core/modules/liste-modules';
import type { DefinitionModule, IdModule } from '../../core/modules/types';
import type { Structure } from '../../core/parametres/structure';
import { Icone } from '../../kit/Icone';
import { Onglets } from '../../kit/Onglets';

export interface ProprietesEcranAide {
  structure: Structure;
  ouvrirModule: (id: IdModule) => void;
  ouvrirDocument?: (document: DocumentAOuvrir) => void;
  ouvrirFormation?: () => void;
  ouvrirMisesAJour?: () => void;
}

const PRISE_EN_MAIN = 'prise-en-main';

const ICONES_THEMES = { 'hors-ligne': 'archive', 'mises-a-jour': 'rafraichir', securite: 'cadenas' } as const;

function PriseEnMain({ ouvrirMisesAJour }: { ouvrirMisesAJour: (() => void) | undefined }) {
  return (
    <div class="korvel-aide-cartes">
      {themesPriseEnMain.map((theme) => (
        <section key={theme.id} class="korvel-carte">
          <h2>
            <Icone nom={ICONES_THEMES[theme.id]} />
            {theme.titre}
          </h2>
          {theme.paragraphes.map((paragraphe) => (
            <p key={paragraphe}>{paragraphe}</p>
          ))}
          {theme.id === 'mises-a-jour' && ouvrirMisesAJour && (
            <div class="korvel-page-actions">
              <button type="button" class="korvel-bouton" onClick={ouvrirMisesAJour}>
                Ouvrir Mises à jour & Nouveautés
              </button>
            </div>
          )}
        </section>
      ))}
    </div>
  );
}

function AideModule({ module, ouvrir }: { module: DefinitionModule; ouvrir: () => void }) {
  return (
    <section class="korvel-carte">
      <h2>
        <Icone nom={module.icone} />
        Module : {module.nom}
      </h2>
      <p class="korvel-page-doux">
        Objet géré : {module.objetCentral} · Document associé : {documentAssocie(module)}
      </p>
      <ol class="korvel-aide-etapes">
        {etapesModule(module).map((etape) => (
          <li key={etape}>{etape}</li>
        ))}
      </ol>
      <div class="korvel-page-actions">
        <button type="button" class="korvel-bouton korvel-bouton-principal" onClick={ouvrir}>
          Ouvrir {module.nom}
        </button>
      </div>
    </section>
  );
}

export function EcranAide({
  structure,
  ouvrirModule,
  ouvrirDocument,
  ouvrirFormation,
  ouvrirMisesAJour,
}: ProprietesEcranAide) {
  const [onglet, setOnglet] = useState<string>(PRISE_EN_MAIN);
  const module = moduleParId(onglet);
  const onglets = [
    { id: PRISE_EN_MAIN, libelle: 'Prise en main', icone: 'aide' },
    ...listeModules.map((m) => ({ id: m.id, libelle: nomCourtModule(m), icone: m.icone })),
  ];

  return (
    <div class="korvel-page korvel-ecran-aide">
      <div class="korvel-page-entete">
        <div>
          <h1>Aide interactive hors ligne — {identiteApplication.nom}</h1>
          <p class="korvel-page-doux">Guide pas-à-pas disponible sans Internet</p>
        </div>
        <div class="korvel-page-actions">
          {ouvrirDocument && (
            <button
              type="button"
              class="korvel-bouton"
              onClick={() => {
                ouvrirDocument(documentGuide(structure));
              }}
            >
              <Icone nom="imprimer" />
              Guide PDF / Imprimer
            </button>
          )}
          {ouvrirFormation && (
            <button type="button" class="korvel-bouton" onClick={ouvrirFormation}>
              <Icone nom="formation" />
              Ouvrir la Formation
            </button>
          )}
        </div>
      </div>
      <Onglets libelle="Rubriques de l'aide" onglets={onglets} actif={onglet} onChoisir={setOnglet} />
      {module ? (
        <AideModule
          module={module}
          ouvrir={() => {
            ouvrirModule(module.id);
          }}
        />
      ) : (
        <PriseEnMain ouvrirMisesAJour={ouvrirMisesAJour} />
      )}
    </div>
  );
}
