import type { ComponentType, FunctionComponent } from 'preact';
import { useEffect, useState } from 'preact/hooks';
import { texteErreur } from '../../core/commun/erreurs';

// Every deferred screen's loader, in the order they were declared: the order of preloading.
const chargeurs: (() => Promise<unknown>)[] = [];

// A screen loaded the first time it is shown, or before when the page has a moment (see
// `prechargerEcransDifferes`), so that the start-up script carries only the dashboard and the
// module screen.
export function differe<P extends object>(charger: () => Promise<ComponentType<P>>): FunctionComponent<P> {
  let promesse: Promise<ComponentType<P>> | undefined;
  let charge: ComponentType<P> | undefined;
  // A failed load is not kept: showing the screen tries again.
  const obtenir = () =>
    (promesse ??= charger().then(
      (c) => (charge = c),
      (e: unknown) => {
        promesse = undefined;
        throw e;
      },
    ));
  chargeurs.push(obtenir);
  return function EcranDiffere(proprietes: P) {
    const [composant, setComposant] = useState<{ c: ComponentType<P> } | undefined>(charge && { c: charge });
    const [erreur, setErreur] = useState<string>();
    useEffect(() => {
      if (composant) return;
      obtenir().then(
        (c) => {
          setComposant({ c });
        },
        (e: unknown) => {
          setErreur(texteErreur(e));
        },
      );
    }, []);
    if (erreur !== undefined) return <p class="korvel-chargement">Chargement de l'écran impossible : {erreur}</p>;
    if (!composant) return <p class="korvel-chargement">Chargement…</p>;
    const Composant = composant.c;
    return <Composant {...proprietes} />;
  };
}

const ATTENTE_MAX_MS = 2000;

function quandLaPageALeTemps(faire: () => void): () => void {
  if (typeof requestIdleCallback === 'function') {
    const demande = requestIdleCallback(faire, { timeout: ATTENTE_MAX_MS });
    return () => {
      cancelIdleCallback(demande);
    };
  }
  // Engines without idle callbacks: after the frames of the screen just shown.
  const minuteur = setTimeout(faire, 200);
  return () => {
    clearTimeout(minuteur);
  };
}

/** Fetches and evaluates the deferred screens' code one at a time, each when the page is idle:
 * a click on a screen not yet visited then waits for no file (the agenda's first opening lost
 * half its time to its own script). Returns the cancellation. A failure is left to the screen's
 * own showing, which tries again and says why. */
export function prechargerEcransDifferes(): () => void {
  let rang = 0;
  let annuler: () => void = () => undefined;
  const suivant = () => {
    const chargeur = chargeurs[rang];
    rang += 1;
    if (!chargeur) return;
    void chargeur()
      .catch(() => undefined)
      .then(() => {
        annuler = quandLaPageALeTemps(suivant);
      });
  };
  annuler = quandLaPageALeTemps(suivant);
  return () => {
    rang = chargeurs.length;
    annuler();
  };
}
