import { useRef, useState } from 'preact/hooks';
import { uneALaFois } from '../core/commun/une-a-la-fois';

// The one guard of every button that writes, prints or sends: a second activation while the first
// runs (a double click, Enter during a click) is dropped before any redraw, and `enCours` lets the
// button show it is working.
export function useActionUnique<A extends unknown[]>(
  // Whatever it answers (a promise or nothing) is waited for.
  action: (...args: A) => unknown,
): { lancer: (...args: A) => void; enCours: boolean } {
  const [enCours, setEnCours] = useState(false);
  const courante = useRef(action);
  courante.current = action;
  const garde = useRef(
    uneALaFois((...args: A): Promise<unknown> => Promise.resolve(courante.current(...args)), setEnCours),
  );
  return {
    lancer: (...args) => {
      void garde.current.lancer(...args);
    },
    enCours,
  };
}
