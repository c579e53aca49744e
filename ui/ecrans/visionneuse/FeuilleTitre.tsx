import './titre.css';
import { adresseSvg, editeurCertificats } from '../../core/identite/editeur';
import { constantesPage } from '../../documents/pages';
import {
  corpsTitre,
  intituleTitre,
  mentionsTitre,
  piedTitre,
  texteFaitATitre,
  textePourEditeur,
  type TitreOfficiel,
} from '../../documents/titre-officiel';

// A certificate or the diploma on one A4 sheet of the preview, in the maker's name.

export function FeuilleTitre({ titre }: { titre: TitreOfficiel }) {
  const constantes = constantesPage(titre.orientation);
  const editeur = editeurCertificats;
  return (
    <article
      class={`korvel-a4 korvel-titre ${titre.orientation}`}
      style={{ width: `${constantes.largeurApercuPx}px`, minHeight: `${constantes.hauteurApercuPx}px` }}
      aria-label="Page 1 sur 1"
    >
      <div class="korvel-a4-bande" aria-hidden="true" />
      <header class="korvel-titre-entete">
        <div>
          <div class="korvel-titre-editeur">{editeur.nom}</div>
          <div class="korvel-titre-slogan">{editeur.slogan}</div>
          {editeur.numeroSupport !== '' && <div class="korvel-titre-support">{editeur.numeroSupport}</div>}
        </div>
        <img class="korvel-titre-logo" src={adresseSvg(editeur.logoSvg)} alt={`Logo ${editeur.nom}`} />
        <div class="korvel-titre-mentions">
          {mentionsTitre(titre).map((ligne) => (
            <div key={ligne}>{ligne}</div>
          ))}
        </div>
      </header>
      <h2 class="korvel-titre-intitule">{intituleTitre(titre)}</h2>
      <div class="korvel-titre-decerne">Décerné à</div>
      <div class="korvel-titre-apprenant">{titre.apprenant}</div>
      <p class="korvel-titre-corps">{corpsTitre(titre, 'visionneuse')}</p>
      <div class="korvel-titre-signature">
        <div class="korvel-titre-lieu">{texteFaitATitre(titre)}</div>
        <div class="korvel-titre-pour">{textePourEditeur()}</div>
        <div class="korvel-titre-fonction">{editeur.signataireTitre}</div>
        <div class="korvel-titre-images">
          <img class="signature" src={adresseSvg(editeur.signatureSvg)} alt="Signature" />
          <img class="cachet" src={adresseSvg(editeur.cachetSvg)} alt="Cachet" />
        </div>
        <div class="korvel-titre-trait" aria-hidden="true" />
        <div class="korvel-titre-signataire">{editeur.signataireNom}</div>
      </div>
      <footer class="korvel-a4-pied">
        <span>{piedTitre()}</span>
        <b>Page 1 sur 1</b>
      </footer>
    </article>
  );
}
