import type { ComponentType, FunctionComponent } from 'preact';
import { useEffect, useState } from 'preact/hooks';
import { texteErreur } from '../core/commun/erreurs';

// A screen loaded the first time it is shown, so that the start-up script carries only the
// dashboard and the module screen.
export function differe<P extends object>(charger: () => Promise<ComponentType<P>>): FunctionComponent<P> {
  let promesse: Promise<ComponentType<P>> | undefined;
  let charge: ComponentType<P> | undefined;
  return function EcranDiffere(proprietes: P) {
    const [composant, setComposant] = useState<{ c: ComponentType<P> } | undefined>(charge && { c: charge });
    const [erreur, setErreur] = useState<string>();
    useEffect(() => {
      if (composant) return;
      promesse ??= charger();
      promesse.then(
        (c) => {
          charge = c;
          setComposant({ c });
        },
        (e: unknown) => {
          promesse = undefined;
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
