// The screen the navigation points at, given what it needs from the session and the shell.
import { listeModules, moduleParId } from '../core/modules/liste-modules';
import { paysParCode } from '../core/parametres/pays';
import { genererExemples } from '../core/parametres/exemples';
import { demandeDocumentEcran, type DemandeDocument } from '../documents/demande-document';
import { imprimerDocument } from '../documents/impression';
import { EcranModule } from '../ecrans/module/EcranModule';
import { TableauDeBord } from '../ecrans/tableau-de-bord/TableauDeBord';
import { demandeSynthese } from '../ecrans/tableau-de-bord/demande-synthese';
import type { Structure } from '../core/parametres/structure';
import type { DonneesDemarrage } from './demarrage';
import { differe } from './differe';
import { EcranAVenir } from './EcranAVenir';
import { tableEcrans } from './table-ecrans';
import type { Coquille } from './useCoquille';

const EcranAide = differe(() => import('../ecrans/aide/EcranAide').then((m) => m.EcranAide));
const EcranAPropos = differe(() => import('../ecrans/a-propos/EcranAPropos').then((m) => m.EcranAPropos));
const EcranJournal = differe(() => import('../ecrans/journal/EcranJournal').then((m) => m.EcranJournal));
const EcranMisesAJour = differe(() => import('../ecrans/mises-a-jour/EcranMisesAJour').then((m) => m.EcranMisesAJour));
const EcranReglages = differe(() => import('../ecrans/reglages/EcranReglages').then((m) => m.EcranReglages));

// A secondary device reads the main device's tables; until it is connected it has none, and
// the module screen then refuses to write rather than keep changes on the phone.
const AUCUNE_TABLE = {};

export function EcranCourant({
  coquille,
  donnees,
  telephone,
  ouvrirDocument,
  profilTelephone,
  structure,
  surStructure,
  nouvelleVersion,
  rappelMaj,
  acquitterRappelMaj,
  acquitterNouvelleVersion,
}: {
  coquille: Coquille;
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
          comptes={coquille.comptes}
          peutEcrire={coquille.droits.peutEcrire}
          ouvrirModule={coquille.ouvrirModule}
          ouvrirAide={() => {
            coquille.ouvrirEcran('aide');
          }}
          ouvrirSynthese={() => {
            void demandeSynthese(structure, secondaire ? AUCUNE_TABLE : undefined).then(ouvrirDocument);
          }}
          chargerExemples={async () => {
            await genererExemples(compte.identifiant);
            coquille.rafraichirComptes();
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
          modeFormation={false}
          tablesExternes={secondaire ? AUCUNE_TABLE : undefined}
          onDonneesModifiees={coquille.rafraichirComptes}
          onDirtyChange={coquille.signalerSaisie}
          onVueChange={coquille.signalerVueModule}
          ouvrirDocument={ouvrirDocument}
        />
      );
    }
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
    case 'journal':
      return (
        <EcranJournal
          role={compte.role}
          structure={structure}
          ouvrirDocument={(aOuvrir) => {
            ouvrirDocument(demandeDocumentEcran(aOuvrir));
          }}
          imprimerDocument={(aOuvrir) => {
            imprimerDocument(aOuvrir.document);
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
          surExemples={coquille.rafraichirComptes}
          ouvrirMisesAJour={ouvrirMisesAJour}
          rappelMiseAJour={rappelMaj}
        />
      );
    default:
      return <EcranAVenir titre={tableEcrans[position.ecran].titreDefaut} />;
  }
}
