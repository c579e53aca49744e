// The About screen: what this program is, its version, who publishes it, and the diagnostic of
// this copy (bridge, storage, encryption) with the button that saves it for support.
//
// Props:
// - `ouvrirMisesAJour` (optional): opens "Mises à jour & Nouveautés"; the button is shown only
//   with it, which the shell gives on the main device only.
import '../../kit/page-secondaire.css';
import './a-propos.css';
import { identiteApplication } from '../../core/identite/identite-application';
import { Icone } from '../../kit/Icone';
import { SectionDiagnostic } from './SectionDiagnostic';

export interface ProprietesEcranAPropos {
  ouvrirMisesAJour?: () => void;
}

export function EcranAPropos({ ouvrirMisesAJour }: ProprietesEcranAPropos) {
  const { nom, version, finalite } = identiteApplication;
  return (
    <div class="korvel-page korvel-ecran-a-propos">
      <section class="korvel-carte korvel-a-propos-tete">
        <div class="korvel-a-propos-logos">
          <img src="/favicon.svg" alt="" width={56} height={56} />
          <span class="korvel-a-propos-editeur-logo">
            <img src="/medias/logos/logo-korvel-editeur.svg" alt="KORVEL" width={132} height={36} />
          </span>
        </div>
        <h1>À propos — {nom}</h1>
        <p class="korvel-page-doux">Version publique {version}</p>
        {ouvrirMisesAJour && (
          <div class="korvel-page-actions">
            <button type="button" class="korvel-bouton" onClick={ouvrirMisesAJour}>
              <Icone nom="rafraichir" />
              Mises à jour & Nouveautés
            </button>
          </div>
        )}
        <p>{finalite}</p>
        <p>
          <strong>Version publique :</strong> {version}
        </p>
      </section>
      <section class="korvel-carte" aria-labelledby="korvel-titre-editeur">
        <h2 id="korvel-titre-editeur">L'éditeur : KORVEL</h2>
        <p>
          KORVEL conçoit des logiciels de gestion pour les structures culturelles et les petites organisations d'Afrique
          centrale et de l'Ouest : des outils en français, pensés pour fonctionner sans Internet, sur un ordinateur
          modeste comme sur un téléphone.
        </p>
        <p>
          Vos données restent sur cet appareil : rien n'est envoyé à l'éditeur, hormis la vérification facultative des
          mises à jour.
        </p>
      </section>
      <SectionDiagnostic />
    </div>
  );
}
