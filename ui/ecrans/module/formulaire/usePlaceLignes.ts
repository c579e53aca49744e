import type { RefObject } from 'preact';
import { useLayoutEffect, useState } from 'preact/hooks';
import type { PlaceLignes } from '../../../workspace/formulaire/agencement';

// How wide the form's rows are and how narrow each field may get while its editor still shows its
// whole placeholder, its longest choice, or its date, and its label cuts no word, measured in the
// page's own font: the window's font on Linux is wider than Chromium's, so no estimate made in
// advance holds for both.

// Room left beside a measured text, so that rounding never hides its last letter.
const AIR_PX = 2;
// The drop-down arrow the engine draws inside a list, beyond its padding.
const FLECHE_LISTE_PX = 28;

const BORDS = ['paddingLeft', 'paddingRight', 'borderLeftWidth', 'borderRightWidth'] as const;

function largeurTexte(editeur: HTMLElement, textes: readonly string[], contexte: CanvasRenderingContext2D): number {
  const style = getComputedStyle(editeur);
  contexte.font = style.font;
  const texte = Math.max(0, ...textes.map((t) => contexte.measureText(t).width));
  return Math.ceil(texte + BORDS.reduce((total, bord) => total + (parseFloat(style[bord]) || 0), 0) + AIR_PX);
}

// A label wraps between its words, never inside one: its longest word and the help mark beside it.
function largeurLibelle(champ: HTMLElement, contexte: CanvasRenderingContext2D): number {
  const libelle = champ.querySelector<HTMLElement>('.korvel-champ-libelle');
  const texte = libelle?.querySelector<HTMLElement>('.korvel-champ-libelle-texte');
  if (!libelle || !texte) return 0;
  // Split at plain spaces only: the no-break space before the star keeps it with the last word.
  const mots = texte.textContent.split(/[ \t\n]+/u);
  const ecart = parseFloat(getComputedStyle(libelle).columnGap) || 0;
  const voisins = [...libelle.children].filter((enfant) => enfant !== texte);
  return voisins.reduce(
    (total, voisin) => total + voisin.getBoundingClientRect().width + ecart,
    largeurTexte(texte, mots, contexte),
  );
}

function minimumChamp(champ: HTMLElement, contexte: CanvasRenderingContext2D, largeurEntiere: number): number {
  const plancher = Math.max(
    champ.dataset['entier'] === undefined ? 0 : largeurEntiere,
    largeurLibelle(champ, contexte),
  );
  const liste = champ.querySelector('select');
  if (liste) {
    const choix = [...liste.options].map((option) => option.text);
    return Math.max(plancher, largeurTexte(liste, choix, contexte) + FLECHE_LISTE_PX);
  }
  const saisie = champ.querySelector<HTMLInputElement>('input[placeholder]');
  return saisie ? Math.max(plancher, largeurTexte(saisie, [saisie.placeholder], contexte)) : plancher;
}

// What a date or a proposed reference needs whole, as the form's style sheet gives it.
function largeurEntiere(zone: HTMLElement): number {
  const sonde = document.createElement('div');
  sonde.style.width = 'var(--korvel-largeur-date)';
  zone.appendChild(sonde);
  const largeur = sonde.getBoundingClientRect().width;
  sonde.remove();
  return Math.ceil(largeur);
}

function mesurer(zone: HTMLElement, contexte: CanvasRenderingContext2D): PlaceLignes | undefined {
  const largeur = zone.clientWidth;
  if (largeur <= 0) return undefined;
  const ligne = zone.querySelector('.korvel-formulaire-ligne');
  const ecart = ligne ? parseFloat(getComputedStyle(ligne).columnGap) || 0 : 0;
  const entiere = largeurEntiere(zone);
  const minimums: Record<string, number> = {};
  for (const champ of zone.querySelectorAll<HTMLElement>('.korvel-formulaire-champ[data-cle]')) {
    const cle = champ.dataset['cle'];
    if (cle !== undefined) minimums[cle] = minimumChamp(champ, contexte, entiere);
  }
  return { largeur, ecart, minimums };
}

const memePlace = (a: PlaceLignes | undefined, b: PlaceLignes | undefined) =>
  a === b || (a !== undefined && b !== undefined && JSON.stringify(a) === JSON.stringify(b));

/**
 * The room of the fields in `zone`, measured again whenever it is resized or `champsAffiches`
 * (the shown fields' keys) changes; none where the page cannot measure text.
 */
export function usePlaceLignes(zone: RefObject<HTMLElement>, champsAffiches: string): PlaceLignes | undefined {
  const [place, setPlace] = useState<PlaceLignes>();
  useLayoutEffect(() => {
    const element = zone.current;
    const contexte = typeof ResizeObserver === 'undefined' ? null : document.createElement('canvas').getContext('2d');
    if (!element || !contexte) return undefined;
    const suivre = () => {
      const mesuree = mesurer(element, contexte);
      setPlace((avant) => (memePlace(avant, mesuree) ? avant : mesuree));
    };
    suivre();
    // Measured on the next frame: rows laid out again within the observer's own call would be a
    // size change it cannot deliver, which the engine reports as an error.
    let image = 0;
    const observateur = new ResizeObserver(() => {
      cancelAnimationFrame(image);
      image = requestAnimationFrame(suivre);
    });
    observateur.observe(element);
    return () => {
      cancelAnimationFrame(image);
      observateur.disconnect();
    };
  }, [zone, champsAffiches]);
  return place;
}
