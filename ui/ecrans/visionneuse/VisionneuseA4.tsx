import './visionneuse.css';
import { BarreTravailPdf, type TravailPdf } from './BarreTravailPdf';
import { useEffect, useLayoutEffect, useRef, useState } from 'preact/hooks';
import { EVENEMENT_RETOUR_VISIONNEUSE } from '../../core/commun/evenements-retour';
import { LIBELLES_ORIENTATION, ORIENTATIONS } from '../../core/commun/orientation';
import type { DefinitionDocument, Orientation, TypeDocument } from '../../documents/definition';
import { constantesPage, libelleCourtOrientation } from '../../documents/pages';
import { pagesApercu } from '../../documents/pagination';
import { accueillirImpressions } from '../../documents/impressions-suivies';
import type { TitreOfficiel } from '../../documents/titre-officiel';
import { useActionUnique } from '../../kit/useActionUnique';
import { FeuilleA4 } from './FeuilleA4';
import { FeuilleTitre } from './FeuilleTitre';
import { ImpressionsSuivies, useImpressionsSuivies } from './ImpressionsSuivies';
import { texteZoom, zoomAjuste, zoomPas, zoomRetenu, type ModeZoom } from './zoom';

// The A4 preview: the document's pages at a fitted or chosen zoom, with its print, save, share
// and open actions. It holds only its view state; the caller owns the document and the actions.
// As it covers the window, it also shows the long prints started from the screens beneath, each
// with its "Annuler", until it closes.

export interface ProprietesVisionneuse {
  readonly document: DefinitionDocument;
  readonly typeDocument: TypeDocument;
  /** The certificate layout, for a certificate or the diploma. */
  readonly modeOfficielKorvel?: TitreOfficiel;
  readonly statutOperation?: string;
  /** A long PDF being written: its progress bar and its "Annuler". */
  readonly travailPdf?: TravailPdf;
  readonly onChangerOrientation?: (orientation: Orientation) => void;
  readonly onImprimer: () => Promise<void> | void;
  readonly onTelechargerPdf: () => Promise<void> | void;
  readonly onPartager?: () => Promise<void> | void;
  readonly onOuvrirExterne?: () => Promise<void> | void;
  readonly onFermer: () => void;
}

const LARGEUR_TELEPHONE = 640;

function useTailleScene(scene: { current: HTMLElement | null }) {
  const [taille, setTaille] = useState({ largeur: 0, hauteur: 0 });
  useLayoutEffect(() => {
    const element = scene.current;
    if (!element) return undefined;
    const mesurer = () => {
      setTaille({ largeur: element.clientWidth, hauteur: element.clientHeight });
    };
    mesurer();
    const observateur = new ResizeObserver(mesurer);
    observateur.observe(element);
    window.addEventListener('resize', mesurer);
    return () => {
      observateur.disconnect();
      window.removeEventListener('resize', mesurer);
    };
  }, [scene]);
  return taille;
}

export function VisionneuseA4(proprietes: ProprietesVisionneuse) {
  const { document, onFermer } = proprietes;
  const orientation = document.orientation ?? 'portrait';
  const constantes = constantesPage(orientation);
  const pages = pagesApercu(document, proprietes.modeOfficielKorvel !== undefined);
  const [indexPage, setIndexPage] = useState(0);
  const [mode, setMode] = useState<ModeZoom>('width');
  const [zoom, setZoom] = useState(1);
  const [pleinEcran, setPleinEcran] = useState(false);
  const [menuOuvert, setMenuOuvert] = useState(false);
  const [statut, setStatut] = useState('');
  const [hauteurContenu, setHauteurContenu] = useState(constantes.hauteurApercuPx);
  const scene = useRef<HTMLDivElement>(null);
  const feuille = useRef<HTMLDivElement>(null);
  const boite = useRef<HTMLDivElement>(null);
  const tailleScene = useTailleScene(scene);
  const { impressions } = useImpressionsSuivies();
  useEffect(() => accueillirImpressions(), []);
  const page = pages[Math.min(indexPage, pages.length - 1)] ?? pages[0];

  // A new document or orientation starts again on its first page, fitted to the width.
  useEffect(() => {
    setIndexPage(0);
    setMode('width');
  }, [document.titre, orientation]);

  useLayoutEffect(() => {
    setHauteurContenu(Math.max(constantes.hauteurApercuPx, feuille.current?.offsetHeight ?? 0));
  });

  useLayoutEffect(() => {
    if (mode === 'manual' || tailleScene.largeur === 0) return;
    const ajuste = zoomAjuste(mode, tailleScene, { largeur: constantes.largeurApercuPx, hauteur: hauteurContenu });
    setZoom((actuel) => zoomRetenu(actuel, ajuste));
  }, [mode, tailleScene, hauteurContenu, constantes.largeurApercuPx, indexPage, document]);

  // Escape and the application's back action close the menu first, then the viewer.
  const fermerEnPremier = useRef<() => void>(() => undefined);
  fermerEnPremier.current = () => {
    if (menuOuvert) setMenuOuvert(false);
    else onFermer();
  };
  useEffect(() => {
    const surRetour = (evenement: Event) => {
      evenement.preventDefault();
      fermerEnPremier.current();
    };
    window.addEventListener(EVENEMENT_RETOUR_VISIONNEUSE, surRetour);
    boite.current?.querySelector<HTMLButtonElement>('.korvel-visionneuse-retour')?.focus();
    return () => {
      window.removeEventListener(EVENEMENT_RETOUR_VISIONNEUSE, surRetour);
    };
  }, []);

  // The menu's item goes with the menu: focus returns to "⋯", inside the viewer, where Escape is
  // still heard (left on the page's body, it would leave keyboard users no way out).
  const boutonPlus = useRef<HTMLButtonElement>(null);
  useEffect(() => {
    if (!menuOuvert && !boite.current?.contains(window.document.activeElement)) boutonPlus.current?.focus();
  }, [menuOuvert]);

  const formatCourt = libelleCourtOrientation(orientation).replace('A4 ', '');
  // One print, save, share or opening at a time, whichever button starts it.
  const declencheur = useRef<Element | null>(null);
  const execution = useActionUnique(async (texte: string, action: () => Promise<void> | void) => {
    declencheur.current = menuOuvert ? boutonPlus.current : window.document.activeElement;
    setMenuOuvert(false);
    setStatut(texte);
    try {
      await action();
    } finally {
      setStatut('');
    }
  });
  const executer = execution.lancer;
  // While a print, a save or a share runs, or a long PDF is being written, nothing else starts and
  // the orientation stays: the file that comes out is the one on screen.
  const occupe = execution.enCours || proprietes.travailPdf !== undefined;
  // A disabled button drops the focus to the page's body, where Escape is no longer heard: it goes
  // to the bar's "Annuler" (else the dialog itself) while the work runs, then back to the button
  // that started it. A print from beneath that ends takes its "Annuler" away just as well.
  useEffect(() => {
    const cadre = boite.current;
    if (!cadre) return;
    const actif = window.document.activeElement;
    const perdu = !cadre.contains(actif) || (actif instanceof HTMLButtonElement && actif.disabled);
    if (occupe) {
      if (perdu) (cadre.querySelector<HTMLElement>('.korvel-visionneuse-travail button') ?? cadre).focus();
    } else if (perdu || actif === cadre) {
      const retour = declencheur.current;
      (retour instanceof HTMLElement && cadre.contains(retour) ? retour : cadre).focus();
    }
  }, [occupe, proprietes.travailPdf !== undefined, impressions.length]);
  const telephone = window.innerWidth < LARGEUR_TELEPHONE;
  const partager = proprietes.onPartager;
  const ouvrirExterne = proprietes.onOuvrirExterne;

  return (
    <div class="korvel-voile korvel-visionneuse-voile">
      <div
        ref={boite}
        class={`korvel-visionneuse${pleinEcran || telephone ? ' plein-ecran' : ''}`}
        role="dialog"
        aria-modal="true"
        aria-label={`Visualiseur PDF A4 : ${document.titre}`}
        tabIndex={-1}
        onKeyDown={(evenement) => {
          if (evenement.key !== 'Escape') return;
          evenement.stopPropagation();
          fermerEnPremier.current();
        }}
      >
        <div class="korvel-visionneuse-barre haut">
          <button
            type="button"
            class="korvel-bouton korvel-visionneuse-retour"
            aria-label="Retour à l'écran précédent"
            onClick={onFermer}
          >
            Retour
          </button>
          <h2 class="korvel-visionneuse-titre">{document.titre}</h2>
          <button
            type="button"
            class="korvel-bouton"
            aria-label="Fermer le visualiseur documentaire"
            onClick={onFermer}
          >
            Fermer
          </button>
        </div>
        <div class="korvel-visionneuse-barre zoom">
          {ORIENTATIONS.map((choix) => (
            <button
              key={choix}
              type="button"
              class="korvel-visionneuse-choix"
              aria-pressed={orientation === choix}
              disabled={!proprietes.onChangerOrientation || occupe}
              onClick={() => {
                if (choix !== orientation && !occupe) proprietes.onChangerOrientation?.(choix);
              }}
            >
              {LIBELLES_ORIENTATION[choix]}
            </button>
          ))}
          <span class="korvel-visionneuse-groupe">
            <button
              type="button"
              aria-label="Zoom arrière"
              onClick={() => {
                setMode('manual');
                setZoom((z) => zoomPas(z, -1));
              }}
            >
              −
            </button>
            <output class="korvel-visionneuse-zoom">{texteZoom(zoom)}</output>
            <button
              type="button"
              aria-label="Zoom avant"
              onClick={() => {
                setMode('manual');
                setZoom((z) => zoomPas(z, 1));
              }}
            >
              +
            </button>
          </span>
          <button
            type="button"
            title="Ajuster à la largeur"
            aria-pressed={mode === 'width'}
            onClick={() => {
              setMode('width');
            }}
          >
            Largeur
          </button>
          <button
            type="button"
            title="Ajuster à la page entière"
            aria-pressed={mode === 'page'}
            onClick={() => {
              setMode('page');
            }}
          >
            Page
          </button>
          <button
            type="button"
            aria-pressed={pleinEcran}
            onClick={() => {
              setPleinEcran((p) => !p);
            }}
          >
            {pleinEcran ? 'Réduire' : 'Plein écran'}
          </button>
          <span class="korvel-visionneuse-groupe">
            <button
              type="button"
              disabled={indexPage === 0}
              onClick={() => {
                setIndexPage((i) => Math.max(0, i - 1));
              }}
            >
              Préc.
            </button>
            <span class="korvel-visionneuse-page">
              Page {page?.numero ?? 1} sur {pages.length}
            </span>
            <button
              type="button"
              disabled={indexPage >= pages.length - 1}
              onClick={() => {
                setIndexPage((i) => Math.min(pages.length - 1, i + 1));
              }}
            >
              Suiv.
            </button>
          </span>
        </div>
        <div ref={scene} class="korvel-visionneuse-scene">
          <div
            class="korvel-visionneuse-cadre"
            style={{ width: `${constantes.largeurApercuPx * zoom}px`, height: `${hauteurContenu * zoom}px` }}
          >
            <div ref={feuille} class="korvel-visionneuse-echelle" style={{ transform: `scale(${zoom})` }}>
              {proprietes.modeOfficielKorvel ? (
                <FeuilleTitre titre={proprietes.modeOfficielKorvel} />
              ) : (
                page && <FeuilleA4 document={document} page={page} />
              )}
            </div>
          </div>
        </div>
        <div class="korvel-visionneuse-barre bas">
          {impressions.length > 0 && (
            <div class="korvel-visionneuse-impressions">
              <ImpressionsSuivies impressions={impressions} />
            </div>
          )}
          <p class="korvel-visionneuse-statut" role="status" aria-live="polite">
            {statut || proprietes.statutOperation || ''}
          </p>
          {proprietes.travailPdf && <BarreTravailPdf travail={proprietes.travailPdf} />}
          <button
            type="button"
            class="korvel-bouton"
            disabled={occupe}
            onClick={() => {
              executer(`Préparation de l'impression A4 ${formatCourt}…`, proprietes.onImprimer);
            }}
          >
            Imprimer
          </button>
          <button
            type="button"
            class="korvel-bouton korvel-bouton-primaire"
            disabled={occupe}
            onClick={() => {
              executer(`Enregistrement du PDF A4 ${formatCourt}…`, proprietes.onTelechargerPdf);
            }}
          >
            Enregistrer PDF
          </button>
          {partager && (
            <button
              type="button"
              class="korvel-bouton"
              disabled={occupe}
              onClick={() => {
                executer('Préparation du partage PDF…', partager);
              }}
            >
              Partager
            </button>
          )}
          {ouvrirExterne && (
            <span class="korvel-visionneuse-plus">
              <button
                type="button"
                class="korvel-bouton"
                ref={boutonPlus}
                aria-label="Autres options PDF"
                aria-expanded={menuOuvert}
                disabled={occupe}
                onClick={() => {
                  setMenuOuvert((o) => !o);
                }}
              >
                ⋯
              </button>
              {menuOuvert && (
                <div class="korvel-visionneuse-menu" role="menu">
                  <button
                    type="button"
                    role="menuitem"
                    onClick={() => {
                      executer(`Enregistrement du PDF A4 ${formatCourt}…`, ouvrirExterne);
                    }}
                  >
                    Ouvrir dans lecteur externe
                  </button>
                </div>
              )}
            </span>
          )}
        </div>
      </div>
    </div>
  );
}
