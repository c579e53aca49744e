// The screen the navigation points at, given what it needs from the session and the shell.
import { listeModules, moduleParId } from '../core/modules/liste-modules';
import { paysParCode } from '../core/parametres/pays';
import { genererExemples } from '../core/parametres/exemples';
import type { DemandeDocument } from '../documents/demande-document';
import { EcranModule } from '../ecrans/module/EcranModule';
import { TableauDeBord } from '../ecrans/tableau-de-bord/TableauDeBord';
import { SectionDiagnostic } from './accueil/SectionDiagnostic';
import type { DonneesDemarrage } from './demarrage';
import { EcranAVenir } from './EcranAVenir';
import { tableEcrans } from './table-ecrans';
import type { Coquille } from './useCoquille';

// A secondary device reads the main device's tables; until it is connected it has none, and
// the module screen then refuses to write rather than keep changes on the phone.
const AUCUNE_TABLE = {};

export function EcranCourant({
  coquille,
  donnees,
  telephone,
  ouvrirDocument,
}: {
  coquille: Coquille;
  ouvrirDocument: (demande: DemandeDocument) => void;
  donnees: DonneesDemarrage & { session: { etat: 'ouverte' } };
  telephone: boolean;
}) {
  const { etat } = coquille;
  const { compte } = donnees.session;
  const { structure, secondaire } = donnees;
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
          chargerExemples={async () => {
            await genererExemples(compte.identifiant);
            coquille.rafraichirComptes();
          }}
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
      return (
        <EcranAVenir titre={tableEcrans.apropos.titreDefaut}>
          <SectionDiagnostic />
        </EcranAVenir>
      );
    default:
      return <EcranAVenir titre={tableEcrans[position.ecran].titreDefaut} />;
  }
}
