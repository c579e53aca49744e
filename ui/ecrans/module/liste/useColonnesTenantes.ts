import type { RefObject } from 'preact';
import { useEffect, useLayoutEffect, useState } from 'preact/hooks';

// How many of the module's columns the wide table shows: all it may, less the last ones while the
// table is still wider than its frame. A row's actions then stay in sight without a sideways
// scrollbar, whatever the records hold; the columns left out are still in the record view.
// A new frame width starts again from all of them.

const COLONNES_MINIMUM = 2;

export function useColonnesTenantes(
  cadre: RefObject<HTMLElement>,
  maximum: number,
  // What may widen the rows without the frame changing: the records rendered.
  contenu: unknown,
): number {
  const [nombre, setNombre] = useState(maximum);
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

  useLayoutEffect(() => {
    setNombre(maximum);
  }, [largeur, maximum]);

  useLayoutEffect(() => {
    const element = cadre.current;
    if (element && nombre > COLONNES_MINIMUM && element.scrollWidth > element.clientWidth + 1) setNombre(nombre - 1);
  }, [cadre, nombre, largeur, contenu]);

  return nombre;
}
