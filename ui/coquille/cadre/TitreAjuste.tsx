import type { RefObject } from 'preact';
import { useLayoutEffect, useRef } from 'preact/hooks';
import { ajusterTitre, LARGEUR_BOITE_MIN, type BornesTitre } from './ajustement-titre';

// A one-line title whose type shrinks to fit its box while `actif`; otherwise the fitted size is removed.
export function TitreAjuste({
  texte,
  bornes,
  actif,
  classe,
  balise = 'h1',
}: {
  // The header's title names the application, not the screen: it is no page heading there.
  balise?: 'h1' | 'span';
  texte: string;
  bornes: BornesTitre;
  actif: boolean;
  classe: string;
}) {
  const element = useRef<HTMLElement>(null);
  useLayoutEffect(() => {
    const titre = element.current;
    if (!titre) return;
    const ajuster = () => {
      titre.style.removeProperty('font-size');
      titre.style.removeProperty('letter-spacing');
      if (!actif || titre.clientWidth < LARGEUR_BOITE_MIN) return;
      const { taille, espacementEm } = ajusterTitre(bornes, (essai) => {
        titre.style.fontSize = `${String(essai.taille)}px`;
        titre.style.letterSpacing = `${String(essai.espacementEm)}em`;
        return titre.scrollWidth > titre.clientWidth;
      });
      titre.style.fontSize = `${String(taille)}px`;
      titre.style.letterSpacing = `${String(espacementEm)}em`;
    };
    ajuster();
    window.addEventListener('resize', ajuster);
    return () => {
      window.removeEventListener('resize', ajuster);
    };
  }, [texte, actif, bornes]);
  return balise === 'span' ? (
    <span ref={element} class={classe}>
      {texte}
    </span>
  ) : (
    <h1 ref={element as RefObject<HTMLHeadingElement>} class={classe}>
      {texte}
    </h1>
  );
}
