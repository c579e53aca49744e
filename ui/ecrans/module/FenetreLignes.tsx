import type { RefObject } from 'preact';
import { useEffect, useRef, useState } from 'preact/hooks';
import { fenetreLignes, SEUIL_FENETRE, type FenetreLignes } from '../../workspace/liste/fenetre-lignes';

// Keeps track of which rows of a long table are near the visible part of the window.

// Until a row has been measured: a row of the "normal" density with one line of text.
const HAUTEUR_LIGNE_ESTIMEE = 44;

export interface FenetreAffichee extends FenetreLignes {
  readonly espaceHaut: number;
  readonly espaceBas: number;
}

interface Mesure {
  readonly hauteurLigne: number;
  readonly hautCorps: number;
  readonly hauteurVue: number;
}

const memeFenetre = (a: FenetreLignes, b: FenetreLignes) => a.debut === b.debut && a.fin === b.fin;

export function useFenetreLignes(total: number, corps: RefObject<HTMLTableSectionElement>): FenetreAffichee {
  const [mesure, setMesure] = useState<Mesure>(() => ({
    hauteurLigne: HAUTEUR_LIGNE_ESTIMEE,
    hautCorps: 0,
    hauteurVue: window.innerHeight,
  }));
  const fenetre = fenetreLignes({ total, ...mesure });
  const courante = useRef({ mesure, fenetre });
  courante.current = { mesure, fenetre };

  useEffect(() => {
    if (total <= SEUIL_FENETRE) return undefined;
    let demande = 0;
    const mesurer = () => {
      demande = 0;
      const element = corps.current;
      if (!element) return;
      const lignes = element.querySelectorAll<HTMLElement>('tr[data-ligne]');
      const premiere = lignes[0];
      const derniere = lignes[lignes.length - 1];
      const precedente = courante.current;
      const hauteurLigne =
        premiere && derniere
          ? (derniere.getBoundingClientRect().bottom - premiere.getBoundingClientRect().top) / lignes.length
          : precedente.mesure.hauteurLigne;
      const nouvelle = { hauteurLigne, hautCorps: element.getBoundingClientRect().top, hauteurVue: window.innerHeight };
      // Scrolling inside the rows already rendered needs no new render.
      const lignesChangees = Math.abs(hauteurLigne - precedente.mesure.hauteurLigne) > 1;
      if (lignesChangees || !memeFenetre(fenetreLignes({ total, ...nouvelle }), precedente.fenetre))
        setMesure(nouvelle);
    };
    const planifier = () => {
      demande ||= requestAnimationFrame(mesurer);
    };
    mesurer();
    window.addEventListener('scroll', planifier, { passive: true });
    window.addEventListener('resize', planifier);
    return () => {
      cancelAnimationFrame(demande);
      window.removeEventListener('scroll', planifier);
      window.removeEventListener('resize', planifier);
    };
  }, [total, corps]);

  return {
    ...fenetre,
    espaceHaut: fenetre.debut * mesure.hauteurLigne,
    espaceBas: (total - fenetre.fin) * mesure.hauteurLigne,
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
