import type { RefObject } from 'preact';
import { useEffect, useLayoutEffect, useRef, useState } from 'preact/hooks';
import {
  fenetreLignes,
  SEUIL_FENETRE,
  type FenetreLignes,
  type MesureFenetre,
} from '../../../workspace/liste/fenetre-lignes';

// Keeps track of which rows of a long table are near the visible part of the window.

// Until a row has been measured: a row of the "normal" density with one line of text.
const HAUTEUR_LIGNE_ESTIMEE = 44;
// A fresh table first renders this many rows, measures them before the frame is painted, and
// renders the rows the viewport shows if these do not cover it; the reserve around them follows
// after that first frame. A long list then opens with its visible rows only, not dozens more.
const LIGNES_AVANT_MESURE = 8;

export interface FenetreAffichee extends FenetreLignes {
  readonly espaceHaut: number;
  readonly espaceBas: number;
}

// `reserve` 0: measured before the first frame, its reserve still to come.
type Mesure = Omit<MesureFenetre, 'total'>;

const memeFenetre = (a: FenetreLignes, b: FenetreLignes) => a.debut === b.debut && a.fin === b.fin;

function mesurerCorps(corps: HTMLTableSectionElement, hauteurPrecedente: number): Mesure {
  const lignes = corps.querySelectorAll<HTMLElement>('tr[data-ligne]');
  const premiere = lignes[0];
  const derniere = lignes[lignes.length - 1];
  const hauteurLigne =
    premiere && derniere
      ? (derniere.getBoundingClientRect().bottom - premiere.getBoundingClientRect().top) / lignes.length
      : hauteurPrecedente;
  return { hauteurLigne, hautCorps: corps.getBoundingClientRect().top, hauteurVue: window.innerHeight };
}

export function useFenetreLignes(total: number, corps: RefObject<HTMLTableSectionElement>): FenetreAffichee {
  // Undefined until the rows are on screen and measured.
  const [mesure, setMesure] = useState<Mesure | undefined>(undefined);
  const fenetre = mesure
    ? fenetreLignes({ total, ...mesure })
    : { debut: 0, fin: total <= SEUIL_FENETRE ? total : LIGNES_AVANT_MESURE };
  const hauteurLigne = mesure?.hauteurLigne ?? HAUTEUR_LIGNE_ESTIMEE;
  const courante = useRef({ mesure, fenetre });
  courante.current = { mesure, fenetre };

  // Before the first frame: the layout this reads is the one the frame needs anyway.
  useLayoutEffect(() => {
    const element = corps.current;
    if (mesure || total <= SEUIL_FENETRE || !element) return;
    const visibles = { ...mesurerCorps(element, HAUTEUR_LIGNE_ESTIMEE), reserve: 0 };
    const necessaires = fenetreLignes({ total, ...visibles });
    if (necessaires.debut < fenetre.debut || necessaires.fin > fenetre.fin) setMesure(visibles);
  });

  useEffect(() => {
    if (total <= SEUIL_FENETRE) return undefined;
    let demande = 0;
    let apresImage: ReturnType<typeof setTimeout> | undefined;
    const mesurer = () => {
      demande = 0;
      const element = corps.current;
      if (!element) return;
      const precedente = courante.current;
      const hauteurPrecedente = precedente.mesure?.hauteurLigne ?? HAUTEUR_LIGNE_ESTIMEE;
      const nouvelle = mesurerCorps(element, hauteurPrecedente);
      // Scrolling inside the rows already rendered needs no new render.
      const provisoire = precedente.mesure?.reserve !== undefined;
      const lignesChangees = Math.abs(nouvelle.hauteurLigne - hauteurPrecedente) > 1;
      if (
        !precedente.mesure ||
        provisoire ||
        lignesChangees ||
        !memeFenetre(fenetreLignes({ total, ...nouvelle }), precedente.fenetre)
      )
        setMesure(nouvelle);
    };
    const planifier = () => {
      demande ||= requestAnimationFrame(mesurer);
    };
    // Once the next frame is painted, not now: a render before the first frame (see above) runs
    // this effect early, and the reserve would then join that frame.
    demande = requestAnimationFrame(() => {
      demande = 0;
      apresImage = setTimeout(mesurer, 0);
    });
    window.addEventListener('scroll', planifier, { passive: true });
    window.addEventListener('resize', planifier);
    return () => {
      cancelAnimationFrame(demande);
      clearTimeout(apresImage);
      window.removeEventListener('scroll', planifier);
      window.removeEventListener('resize', planifier);
    };
  }, [total, corps]);

  return {
    ...fenetre,
    espaceHaut: fenetre.debut * hauteurLigne,
    espaceBas: (total - fenetre.fin) * hauteurLigne,
  };
}

// Stands in for the rows that are not rendered.
export function LigneEspace({ hauteur, colonnes }: { hauteur: number; colonnes: number }) {
  if (hauteur <= 0) return null;
  return (
    <tr class="korvel-ligne-espace" aria-hidden="true" style={{ height: `${String(hauteur)}px` }}>
      <td colSpan={colonnes} />
    </tr>
  );
}
