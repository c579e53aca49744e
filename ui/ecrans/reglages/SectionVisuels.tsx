// "Visuels A4": the logo, signature and stamp printed on documents, each imported from an image
// file and switched on or off, and the way back to handwritten signatures.
import { BoutonAction } from '../../kit/BoutonAction';
import { lireImage, TYPES_IMAGE_ACCEPTES } from '../../core/parametres/images';
import type { Structure } from '../../core/parametres/structure';
import { Icone } from '../../kit/Icone';
import { MESSAGE_IDENTITE_ENREGISTREE } from './SectionIdentite';

export const MESSAGE_VISUEL_IMPORTE = 'Visuel importé et activé pour vos documents A4.';
export const MESSAGE_RETOUR_MANUSCRIT =
  'Retour au manuscrit activé : vos documents laissent un espace libre pour signature manuelle.';

interface Visuel {
  id: string;
  image: 'logoDataUrl' | 'signatureDataUrl' | 'cachetDataUrl';
  drapeau: 'afficherLogo' | 'apposerSignature' | 'apposerCachet';
  importer: string;
  case: string;
  largeurMax: number;
}

const VISUELS: readonly Visuel[] = [
  {
    id: 'logo',
    image: 'logoDataUrl',
    drapeau: 'afficherLogo',
    importer: 'Importer mon logo',
    case: 'Afficher mon logo sur les PDF',
    largeurMax: 80,
  },
  {
    id: 'signature',
    image: 'signatureDataUrl',
    drapeau: 'apposerSignature',
    importer: 'Importer ma signature',
    case: 'Apposer ma signature',
    largeurMax: 80,
  },
  {
    id: 'cachet',
    image: 'cachetDataUrl',
    drapeau: 'apposerCachet',
    importer: 'Importer mon cachet',
    case: 'Apposer mon cachet',
    largeurMax: 44,
  },
];

interface ProprietesSectionVisuels {
  structure: Structure;
  enregistrer: (structure: Structure, message: string) => Promise<void>;
  signaler: (message: string) => void;
}

export function SectionVisuels({ structure, enregistrer, signaler }: ProprietesSectionVisuels) {
  const importer = async (visuel: Visuel, champ: HTMLInputElement) => {
    const fichier = champ.files?.[0];
    // Reset at once, so that choosing the same file again triggers a new import.
    champ.value = '';
    if (!fichier) return;
    const resultat = await lireImage(fichier);
    if (!resultat.ok) {
      signaler(resultat.message);
      return;
    }
    await enregistrer(
      { ...structure, [visuel.image]: resultat.dataUrl, [visuel.drapeau]: true },
      MESSAGE_VISUEL_IMPORTE,
    );
  };

  return (
    <section class="korvel-carte" aria-labelledby="korvel-titre-visuels">
      <h2 id="korvel-titre-visuels">Logo, signature et cachet client sur vos documents A4 (UNI-17)</h2>
      <ul class="korvel-reglages-visuels">
        {VISUELS.map((visuel) => {
          const image = structure[visuel.image];
          return (
            <li key={visuel.id} class="korvel-reglages-visuel">
              <label class="korvel-bouton korvel-reglages-fichier">
                <Icone nom="importer" />
                {visuel.importer}
                <input
                  type="file"
                  accept={TYPES_IMAGE_ACCEPTES}
                  class="korvel-masque"
                  id={`korvel-importer-${visuel.id}`}
                  onChange={(evenement) => void importer(visuel, evenement.currentTarget)}
                />
              </label>
              <label class="korvel-reglages-case">
                <input
                  type="checkbox"
                  checked={structure[visuel.drapeau]}
                  onChange={(evenement) =>
                    void enregistrer(
                      { ...structure, [visuel.drapeau]: evenement.currentTarget.checked },
                      MESSAGE_IDENTITE_ENREGISTREE,
                    )
                  }
                />
                {visuel.case}
              </label>
              <span class="korvel-reglages-apercu" style={{ width: `${visuel.largeurMax}px` }}>
                {image ? (
                  <img
                    src={image}
                    alt={`Aperçu : ${visuel.importer.replace('Importer ', '')}`}
                    style={{ maxWidth: `${visuel.largeurMax}px` }}
                  />
                ) : (
                  <span class="korvel-page-doux">Aucun</span>
                )}
              </span>
            </li>
          );
        })}
      </ul>
      <div class="korvel-page-actions">
        <BoutonAction
          type="button"
          class="korvel-bouton"
          action={() =>
            enregistrer({ ...structure, apposerSignature: false, apposerCachet: false }, MESSAGE_RETOUR_MANUSCRIT)
          }
        >
          <Icone nom="crayon" />
          Retour au manuscrit
        </BoutonAction>
      </div>
    </section>
  );
}
