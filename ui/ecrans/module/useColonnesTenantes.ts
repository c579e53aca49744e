import type { RefObject } from 'preact';
import { useEffect, useState } from 'preact/hooks';
import { colonnesTenantes } from '../../workspace/liste/colonnes-tenantes';

// How many of the module's columns the wide table shows: the frame's width decides, never the
// records it holds.
export function useColonnesTenantes(cadre: RefObject<HTMLElement>, maximum: number): number {
  const [largeur, setLargeur] = useState(0);

  useEffect(() => {
    const element = cadre.current;
    if (!element) return undefined;
    const observateur = new ResizeObserver(() => {
      setLargeur(element.clientWidth);
    });
    observateur.observe(element);
    return () => {
      observateur.disconnect();
    };
  }, [cadre]);

  return colonnesTenantes(largeur, maximum);
}
