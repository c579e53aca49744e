// The screen the navigation points at: one entry per screen, each given what it needs from the
// session and the shell. Module screens work on the device in use (training or not); every other
// screen shows this device's real records.
import type { JSX } from 'preact';
import { listeModules, moduleParId } from '../../core/modules/liste-modules';
import { paysParCode } from '../../core/parametres/pays';
import { genererExemples } from '../../core/parametres/exemples';
import type { DocumentAOuvrir } from '../../core/commun/document-a4';
import { demandeDocumentEcran, type DemandeDocument } from '../../documents/demande-document';
import { avertissementsConflits } from '../../workspace/agenda/conflits';
import { avertissementsPersonnes, cumulerAvertissements } from '../../workspace/troupe/avertissements-personnes';
import { creerComplementTroupe } from '../../ecrans/troupe/ComplementTroupe';
import { creerActionSerie } from '../../ecrans/troupe/CreationSerie';
import type { ResultatAction } from '../../documents/impression';
import { imprimerDocumentSuivi } from '../../documents/impressions-suivies';
import { EcranModule } from '../../ecrans/module/EcranModule';
import { TableauDeBord } from '../../ecrans/tableau-de-bord/TableauDeBord';
import { demandeSynthese } from '../../ecrans/tableau-de-bord/demande-synthese';
import type { IdModule } from '../../core/modules/types';
import type { Structure } from '../../core/parametres/structure';
import type { Appareil } from '../../core/appareil/appareil';
import type { DonneesDemarrage } from '../demarrage/demarrage';
import { preferencesOrientation } from '../../documents/orientations';
import { differe } from './differe';
import type { Ecran } from './table-ecrans';
import type { Coquille } from './useCoquille';

const EcranAgenda = differe(() => import('../../ecrans/agenda/EcranAgenda').then((m) => m.EcranAgenda));
const EcranAide = differe(() => import('../../ecrans/aide/EcranAide').then((m) => m.EcranAide));
const EcranAPropos = differe(() => import('../../ecrans/a-propos/EcranAPropos').then((m) => m.EcranAPropos));
const EcranCorbeille = differe(() => import('../../ecrans/corbeille/EcranCorbeille').then((m) => m.EcranCorbeille));
const EcranJournal = differe(() => import('../../ecrans/journal/EcranJournal').then((m) => m.EcranJournal));
const EcranEquipe = differe(() => import('../../ecrans/equipe/EcranEquipe').then((m) => m.EcranEquipe));
const EcranFormation = differe(() => import('../../ecrans/formation/EcranFormation').then((m) => m.EcranFormation));
const EcranMisesAJour = differe(() =>
  import('../../ecrans/mises-a-jour/EcranMisesAJour').then((m) => m.EcranMisesAJour),
);
const EcranTroupe = differe(() => import('../../ecrans/troupe/EcranTroupe').then((m) => m.EcranTroupe));
const EcranReglages = differe(() => import('../../ecrans/reglages/EcranReglages').then((m) => m.EcranReglages));

export interface ProprietesEcranCourant {
  readonly coquille: Coquille;
  // The device the module screens work on: in training, the training records only.
  readonly appareil: Appareil;
  // This device as it really is, for every other screen.
  readonly appareilReel: Appareil;
  // Turns training mode on and opens the module.
  readonly entrerEnFormation: (moduleId: IdModule) => void;
  readonly ouvrirDocument: (demande: DemandeDocument) => void;
  readonly donnees: DonneesDemarrage & { session: { etat: 'ouverte' } };
  // Whether the main device answers; known on a secondary device only.
  readonly connecte: boolean | undefined;
  readonly telephone: boolean;
  readonly profilTelephone: boolean;
  readonly structure: Structure;
  readonly surStructure: (structure: Structure) => void;
  // The version installed since the last start whose welcome card is not yet acknowledged.
  readonly nouvelleVersion: string | undefined;
  readonly rappelMaj: boolean;
  readonly acquitterRappelMaj: () => void;
  readonly acquitterNouvelleVersion: () => void;
}

// What every entry of the table may use, worked out once per render.
interface ContexteEcran extends ProprietesEcranCourant {
  readonly compte: ProprietesEcranCourant['donnees']['session']['compte'];
  readonly ouvrirMisesAJour: (() => void) | undefined;
  readonly ouvrirDocumentEcran: (aOuvrir: DocumentAOuvrir) => void;
  readonly imprimer: (aOuvrir: DocumentAOuvrir) => Promise<ResultatAction>;
}

const ecranAccueil = (c: ContexteEcran) => {
  const { coquille, compte, structure, appareilReel, ouvrirMisesAJour, nouvelleVersion } = c;
  return (
    <TableauDeBord
      nomOrganisme={structure.nomOrganisme}
      pays={paysParCode(structure.paysCode).nom}
      devise={structure.devise}
      compte={compte}
      telephone={c.telephone}
      appareil={appareilReel}
      connecte={c.connecte}
      comptes={coquille.comptes}
      peutEcrire={coquille.droits.peutEcrire}
      ouvrirModule={coquille.ouvrirModule}
      ouvrirAide={() => {
        coquille.ouvrirEcran('aide');
      }}
      ouvrirSynthese={() => {
        void demandeSynthese(structure, appareilReel).then(c.ouvrirDocument);
      }}
      chargerExemples={async () => {
        await genererExemples(compte.identifiant);
        coquille.signalerDonneesModifiees();
      }}
      avisMiseAJour={
        nouvelleVersion === undefined || !ouvrirMisesAJour
          ? undefined
          : {
              version: nouvelleVersion,
              lire: () => {
                c.acquitterNouvelleVersion();
                ouvrirMisesAJour();
              },
              fermer: c.acquitterNouvelleVersion,
            }
      }
    />
  );
};

// Place clashes and person clashes, under the same date field of the rehearsal and performance forms.
const AVERTISSEMENTS_SEANCES = cumulerAvertissements(avertissementsConflits, avertissementsPersonnes);

// The troupe's parts of the module screens (the cast and calls under a record, the series of
// rehearsals in the list's tools): one component per device and user, so that the screen keeps
// the same one from one render to the next.
function retenuParAppareil<T>(creer: (appareil: Appareil, utilisateur: string) => T) {
  const retenus = new WeakMap<Appareil, Map<string, T>>();
  return (appareil: Appareil, utilisateur: string): T => {
    const parUtilisateur = retenus.get(appareil) ?? new Map<string, T>();
    retenus.set(appareil, parUtilisateur);
    const deja = parUtilisateur.get(utilisateur);
    if (deja !== undefined) return deja;
    const cree = creer(appareil, utilisateur);
    parUtilisateur.set(utilisateur, cree);
    return cree;
  };
}
const complementTroupe = retenuParAppareil(creerComplementTroupe);
const actionSerie = retenuParAppareil(creerActionSerie);

const ecranModule = (c: ContexteEcran) => {
  const { coquille, compte, structure } = c;
  const position = coquille.etat.navigation.position;
  const config = (position.ecran === 'module' ? moduleParId(position.moduleId) : undefined) ?? listeModules[0];
  if (!config) return null;
  return (
    <EcranModule
      // Entering or leaving training gives a new screen at once: the one it replaces would show its
      // rows (practice records among real ones, or the reverse) until its next read.
      key={c.appareil.formation ? 'formation' : 'reel'}
      config={config}
      utilisateur={compte.identifiant}
      role={compte.role}
      devise={structure.devise}
      structure={structure}
      appareil={c.appareil}
      onEntrainerFormulaire={() => {
        c.entrerEnFormation(config.id);
      }}
      onDonneesModifiees={coquille.signalerDonneesModifiees}
      onDirtyChange={coquille.signalerSaisie}
      onVueChange={coquille.signalerVueModule}
      ouvrirDocument={c.ouvrirDocument}
      preparerAvertissements={AVERTISSEMENTS_SEANCES}
      // On a phone the main device's setting, as the agenda takes it: both then see the same clashes.
      tamponMinutes={structure.tamponDeplacementMinutes}
      // Training records have no cast nor calls of their own.
      ComplementFiche={c.appareil.formation ? undefined : complementTroupe(c.appareil, compte.identifiant)}
      // Series are made of rehearsals only.
      ActionsListe={
        c.appareil.formation || config.id !== 'module2' ? undefined : actionSerie(c.appareil, compte.identifiant)
      }
    />
  );
};

const ECRANS: Readonly<Record<Ecran, (contexte: ContexteEcran) => JSX.Element | null>> = {
  accueil: ecranAccueil,
  module: ecranModule,
  agenda: (c) => (
    <EcranAgenda
      structure={c.structure}
      telephone={c.telephone}
      appareil={c.appareilReel}
      ouvrirModule={c.coquille.ouvrirModule}
      ouvrirDocument={c.ouvrirDocument}
    />
  ),
  troupe: (c) => (
    <EcranTroupe
      utilisateur={c.compte.identifiant}
      droits={c.coquille.droits}
      // Reasons of unavailabilities stay with whoever runs the main device.
      voitRaisons={!c.appareilReel.peut.viaMaitre}
      appareil={c.appareilReel}
      compte={c.compte}
      tamponMinutes={c.structure.tamponDeplacementMinutes}
      onDonneesModifiees={c.coquille.signalerDonneesModifiees}
    />
  ),
  apropos: (c) => <EcranAPropos ouvrirMisesAJour={c.ouvrirMisesAJour} />,
  aide: (c) => (
    <EcranAide
      structure={c.structure}
      ouvrirModule={c.coquille.ouvrirModule}
      ouvrirFormation={() => {
        c.coquille.ouvrirEcran('formation');
      }}
      ouvrirMisesAJour={c.ouvrirMisesAJour}
      ouvrirDocument={c.ouvrirDocumentEcran}
    />
  ),
  formation: (c) => (
    <EcranFormation
      modules={listeModules}
      apprenant={c.compte.nom_complet || c.compte.identifiant}
      structure={c.structure}
      onDemarrerPratique={c.entrerEnFormation}
      ouvrirDocument={c.ouvrirDocument}
    />
  ),
  journal: (c) => (
    <EcranJournal
      role={c.compte.role}
      structure={c.structure}
      ouvrirDocument={c.ouvrirDocumentEcran}
      imprimerDocument={c.imprimer}
    />
  ),
  corbeille: (c) => (
    <EcranCorbeille
      role={c.compte.role}
      utilisateur={c.compte.identifiant}
      surRestauration={c.coquille.signalerDonneesModifiees}
    />
  ),
  mises_a_jour: (c) => <EcranMisesAJour utilisateur={c.compte.identifiant} onRappelAcquitte={c.acquitterRappelMaj} />,
  parametres: (c) => (
    <EcranReglages
      role={c.compte.role}
      utilisateur={c.compte.identifiant}
      idCompte={c.compte.id}
      profilTelephone={c.profilTelephone}
      structure={c.structure}
      surStructure={c.surStructure}
      surExemples={c.coquille.signalerDonneesModifiees}
      ouvrirMisesAJour={c.ouvrirMisesAJour}
      rappelMiseAJour={c.rappelMaj}
      orientations={preferencesOrientation}
    />
  ),
  // The navigation never opens the team screen where the device does not offer it.
  equipe: (c) =>
    c.appareilReel.peut.equipe ? (
      <EcranEquipe
        compte={c.compte}
        structure={c.structure}
        ouvrirDocument={c.ouvrirDocumentEcran}
        imprimerDocument={c.imprimer}
        surDonnees={c.coquille.signalerDonneesModifiees}
      />
    ) : null,
};

export function EcranCourant(proprietes: ProprietesEcranCourant) {
  const { coquille, appareilReel, ouvrirDocument } = proprietes;
  const contexte: ContexteEcran = {
    ...proprietes,
    compte: proprietes.donnees.session.compte,
    ouvrirMisesAJour: appareilReel.peut.misesAJour
      ? () => {
          coquille.ouvrirEcran('mises_a_jour');
        }
      : undefined,
    ouvrirDocumentEcran: (aOuvrir) => {
      ouvrirDocument(demandeDocumentEcran(aOuvrir));
    },
    // The print buttons wait for the print, so that a double click prints once.
    imprimer: (aOuvrir) => imprimerDocumentSuivi(aOuvrir.document),
  };
  return ECRANS[coquille.etat.navigation.position.ecran](contexte);
}
