// The screen the navigation points at, given what it needs from the session and the shell.
import { useMemo } from 'preact/hooks';
import { listeModules, moduleParId } from '../core/modules/liste-modules';
import { paysParCode } from '../core/parametres/pays';
import { genererExemples } from '../core/parametres/exemples';
import { demandeDocumentEcran, type DemandeDocument } from '../documents/demande-document';
import { avertissementsConflits } from '../workspace/agenda/conflits';
import { avertissementsPersonnes, cumulerAvertissements } from '../workspace/troupe/avertissements-personnes';
import { imprimerDocument } from '../documents/impression';
import { EcranModule } from '../ecrans/module/EcranModule';
import { creerComplementTroupe } from '../ecrans/troupe/ComplementTroupe';
import { TableauDeBord } from '../ecrans/tableau-de-bord/TableauDeBord';
import { demandeSynthese } from '../ecrans/tableau-de-bord/demande-synthese';
import type { IdModule } from '../core/modules/types';
import type { Structure } from '../core/parametres/structure';
import type { DonneesDemarrage } from './demarrage';
import { differe } from './differe';
import type { Coquille } from './useCoquille';
import type { LienWifi } from './Cadre';

const EcranAgenda = differe(() => import('../ecrans/agenda/EcranAgenda').then((m) => m.EcranAgenda));
const EcranAide = differe(() => import('../ecrans/aide/EcranAide').then((m) => m.EcranAide));
const EcranAPropos = differe(() => import('../ecrans/a-propos/EcranAPropos').then((m) => m.EcranAPropos));
const EcranJournal = differe(() => import('../ecrans/journal/EcranJournal').then((m) => m.EcranJournal));
const EcranEquipe = differe(() => import('../ecrans/equipe/EcranEquipe').then((m) => m.EcranEquipe));
const EcranFormation = differe(() => import('../ecrans/formation/EcranFormation').then((m) => m.EcranFormation));
const EcranMisesAJour = differe(() => import('../ecrans/mises-a-jour/EcranMisesAJour').then((m) => m.EcranMisesAJour));
const EcranTroupe = differe(() => import('../ecrans/troupe/EcranTroupe').then((m) => m.EcranTroupe));
const EcranReglages = differe(() => import('../ecrans/reglages/EcranReglages').then((m) => m.EcranReglages));

// Place clashes and person clashes, under the same date field of the rehearsal and performance forms.
const AVERTISSEMENTS_SEANCES = cumulerAvertissements(avertissementsConflits, avertissementsPersonnes);

export function EcranCourant({
  coquille,
  donnees,
  telephone,
  ouvrirDocument,
  profilTelephone,
  structure,
  surStructure,
  modeFormation,
  entrerEnFormation,
  wifi,
  nouvelleVersion,
  rappelMaj,
  acquitterRappelMaj,
  acquitterNouvelleVersion,
}: {
  // A secondary device reads the tables last received and sends every change to the main device.
  wifi?: LienWifi | undefined;
  coquille: Coquille;
  modeFormation: boolean;
  // Turns training mode on and opens the module.
  entrerEnFormation: (moduleId: IdModule) => void;
  ouvrirDocument: (demande: DemandeDocument) => void;
  donnees: DonneesDemarrage & { session: { etat: 'ouverte' } };
  telephone: boolean;
  profilTelephone: boolean;
  structure: Structure;
  surStructure: (structure: Structure) => void;
  // The version installed since the last start whose welcome card is not yet acknowledged.
  nouvelleVersion: string | undefined;
  rappelMaj: boolean;
  acquitterRappelMaj: () => void;
  acquitterNouvelleVersion: () => void;
}) {
  const { etat } = coquille;
  const { compte } = donnees.session;
  const { secondaire } = donnees;
  // The updates screen exists on the main device only.
  const ouvrirMisesAJour = secondaire
    ? undefined
    : () => {
        coquille.ouvrirEcran('mises_a_jour');
      };
  const position = etat.navigation.position;
  const tablesWifi = wifi?.etat.tables;
  const muter = wifi?.session.muter;
  // The cast and calls under the records of the plays, rehearsals and performances.
  const ComplementFiche = useMemo(
    () => creerComplementTroupe({ utilisateur: compte.identifiant, tablesExternes: tablesWifi, envoyer: muter }),
    [compte.identifiant, tablesWifi, muter],
  );
  switch (position.ecran) {
    case 'accueil':
      return (
        <TableauDeBord
          nomOrganisme={structure.nomOrganisme}
          pays={paysParCode(structure.paysCode).nom}
          devise={structure.devise}
          compte={compte}
          telephone={telephone}
          secondaire={secondaire}
          connecte={wifi?.etat.connecte}
          comptes={coquille.comptes}
          peutEcrire={coquille.droits.peutEcrire}
          ouvrirModule={coquille.ouvrirModule}
          ouvrirAide={() => {
            coquille.ouvrirEcran('aide');
          }}
          ouvrirSynthese={() => {
            void demandeSynthese(structure, wifi?.etat.tables).then(ouvrirDocument);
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
                    acquitterNouvelleVersion();
                    ouvrirMisesAJour();
                  },
                  fermer: acquitterNouvelleVersion,
                }
          }
        />
      );
    case 'module': {
      const config = moduleParId(position.moduleId) ?? listeModules[0];
      if (!config) return null;
      return (
        <EcranModule
          config={config}
          utilisateur={compte.identifiant}
          role={compte.role}
          devise={structure.devise}
          structure={structure}
          modeFormation={modeFormation}
          onEntrainerFormulaire={() => {
            entrerEnFormation(config.id);
          }}
          // Training records stay in this device's own database, even on a secondary device.
          tablesExternes={modeFormation ? undefined : wifi?.etat.tables}
          onMutationExterne={modeFormation ? undefined : wifi?.session.muter}
          actualiserTablesExternes={
            modeFormation || !wifi
              ? undefined
              : () => {
                  void wifi.session.rafraichir();
                }
          }
          onDonneesModifiees={coquille.signalerDonneesModifiees}
          onDirtyChange={coquille.signalerSaisie}
          onVueChange={coquille.signalerVueModule}
          ouvrirDocument={ouvrirDocument}
          preparerAvertissements={AVERTISSEMENTS_SEANCES}
          ComplementFiche={modeFormation ? undefined : ComplementFiche}
        />
      );
    }
    case 'agenda':
      return (
        <EcranAgenda
          structure={structure}
          telephone={telephone}
          tablesExternes={wifi?.etat.tables}
          ouvrirModule={coquille.ouvrirModule}
          ouvrirDocument={ouvrirDocument}
        />
      );
    case 'troupe':
      return (
        <EcranTroupe
          utilisateur={compte.identifiant}
          droits={coquille.droits}
          // Reasons of unavailabilities stay with whoever runs the main device.
          voitRaisons={!secondaire}
          tablesExternes={wifi?.etat.tables}
          envoyer={wifi?.session.muter}
          onDonneesModifiees={coquille.signalerDonneesModifiees}
        />
      );
    case 'apropos':
      return <EcranAPropos ouvrirMisesAJour={ouvrirMisesAJour} />;
    case 'aide':
      return (
        <EcranAide
          structure={structure}
          ouvrirModule={coquille.ouvrirModule}
          ouvrirFormation={() => {
            coquille.ouvrirEcran('formation');
          }}
          ouvrirMisesAJour={ouvrirMisesAJour}
          ouvrirDocument={(aOuvrir) => {
            ouvrirDocument(demandeDocumentEcran(aOuvrir));
          }}
        />
      );
    case 'formation':
      return (
        <EcranFormation
          modules={listeModules}
          apprenant={compte.nom_complet || compte.identifiant}
          structure={structure}
          onDemarrerPratique={entrerEnFormation}
          ouvrirDocument={ouvrirDocument}
        />
      );
    case 'journal':
      return (
        <EcranJournal
          role={compte.role}
          structure={structure}
          ouvrirDocument={(aOuvrir) => {
            ouvrirDocument(demandeDocumentEcran(aOuvrir));
          }}
          imprimerDocument={(aOuvrir) => {
            void imprimerDocument(aOuvrir.document);
          }}
        />
      );
    case 'mises_a_jour':
      return <EcranMisesAJour utilisateur={compte.identifiant} onRappelAcquitte={acquitterRappelMaj} />;
    case 'parametres':
      return (
        <EcranReglages
          role={compte.role}
          utilisateur={compte.identifiant}
          idCompte={compte.id}
          profilTelephone={profilTelephone}
          structure={structure}
          surStructure={surStructure}
          surExemples={coquille.signalerDonneesModifiees}
          ouvrirMisesAJour={ouvrirMisesAJour}
          rappelMiseAJour={rappelMaj}
        />
      );
    case 'equipe':
      // The team screen belongs to the main device; a secondary device never reaches it.
      if (secondaire) return null;
      return (
        <EcranEquipe
          compte={compte}
          structure={structure}
          ouvrirDocument={(aOuvrir) => {
            ouvrirDocument(demandeDocumentEcran(aOuvrir));
          }}
          imprimerDocument={(aOuvrir) => {
            void imprimerDocument(aOuvrir.document);
          }}
          surDonnees={coquille.signalerDonneesModifiees}
        />
      );
  }
}
