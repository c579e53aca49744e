// The owner's settings: organisation identity, letterhead images, document orientations, the
// troupe's travel buffer, form display and example data. Tabs show one section at a time;
// pressing the selected tab again, or "Tout afficher", shows them all.
//
// Props:
// - `role`: the current account's role; without `peutGererParametres` nothing is shown.
// - `utilisateur`: the acting account's `identifiant` (or "proprietaire"), written in the journal.
// - `idCompte` (optional): the account whose form display settings are read and stored.
// - `profilTelephone`: the window is on the phone profile (form display settings in "dp").
// - `structure`: the organisation identity as the interface uses it now.
// - `surStructure`: hands every edit to the interface at once (documents, dashboard); also called
//   after each save, so the caller can push a fresh snapshot to the team when sharing is on.
// - `surExemples` (optional): called after examples were generated or cleared, a package imported or
//   a backup restored (record counts).
// - `ouvrirMisesAJour` (optional): opens "Mises à jour & Nouveautés"; the button only with it.
// - `rappelMiseAJour` (optional): the updates reminder dot follows that button.
// - `orientations` (optional): the stored document orientations; the "Orientation" tab only with it.
import { useState } from 'preact/hooks';
import '../../kit/page-secondaire.css';
import { texteErreur } from '../../core/commun/erreurs';
import './reglages.css';
import { permissions } from '../../core/comptes/roles';
import { enregistrerStructure, type Structure } from '../../core/parametres/structure';
import { LigneMessage } from '../../kit/LigneMessage';
import { Onglets } from '../../kit/Onglets';
import { SectionAffichage } from './SectionAffichage';
import { SectionIdentite } from './SectionIdentite';
import { SectionOrientation, type PreferencesOrientation } from './SectionOrientation';
import { SectionTroupe } from './SectionTroupe';
import { SectionVisuels } from './SectionVisuels';

export type { PreferencesOrientation };

export interface ProprietesEcranReglages {
  role: unknown;
  utilisateur: string;
  idCompte?: string;
  profilTelephone: boolean;
  structure: Structure;
  surStructure: (structure: Structure) => void;
  surExemples?: () => void;
  ouvrirMisesAJour?: () => void;
  // The updates reminder is due: its dot follows the button.
  rappelMiseAJour?: boolean;
  orientations?: PreferencesOrientation;
}

type Rubrique = 'identite' | 'visuels' | 'orientation' | 'troupe' | 'affichage';

export function EcranReglages(proprietes: ProprietesEcranReglages) {
  const { role, utilisateur, structure, surStructure, orientations } = proprietes;
  const [rubrique, setRubrique] = useState<Rubrique>();
  const [message, setMessage] = useState('');
  if (!permissions(role).peutGererParametres) return null;

  const enregistrer = async (nouvelle: Structure, texte: string) => {
    surStructure(nouvelle);
    try {
      await enregistrerStructure(nouvelle, utilisateur);
      setMessage(texte);
    } catch (erreur) {
      setMessage(`Enregistrement impossible : ${texteErreur(erreur)}`);
    }
  };

  const rubriques: { id: Rubrique; libelle: string }[] = [
    { id: 'identite', libelle: 'Identité' },
    { id: 'visuels', libelle: 'Visuels A4' },
    ...(orientations ? [{ id: 'orientation' as const, libelle: 'Orientation' }] : []),
    { id: 'troupe', libelle: 'Troupe' },
    { id: 'affichage', libelle: 'Affichage' },
  ];
  const montre = (id: Rubrique) => rubrique === undefined || rubrique === id;

  return (
    <div class="korvel-page korvel-ecran-reglages">
      <div class="korvel-reglages-onglets">
        <Onglets
          libelle="Rubriques des paramètres"
          onglets={rubriques}
          actif={rubrique}
          onChoisir={(id) => {
            setRubrique(id === rubrique ? undefined : (id as Rubrique));
          }}
        />
        {rubrique && (
          <button
            type="button"
            class="korvel-bouton-lien"
            onClick={() => {
              setRubrique(undefined);
            }}
          >
            Tout afficher
          </button>
        )}
      </div>
      <LigneMessage
        message={message}
        onFermer={() => {
          setMessage('');
        }}
      />
      {montre('identite') && (
        <SectionIdentite structure={structure} surStructure={surStructure} enregistrer={enregistrer} />
      )}
      {montre('visuels') && <SectionVisuels structure={structure} enregistrer={enregistrer} signaler={setMessage} />}
      {orientations && montre('orientation') && <SectionOrientation preferences={orientations} signaler={setMessage} />}
      {montre('troupe') && <SectionTroupe structure={structure} enregistrer={enregistrer} signaler={setMessage} />}
      {montre('affichage') && <SectionAffichage {...proprietes} signaler={setMessage} />}
    </div>
  );
}
