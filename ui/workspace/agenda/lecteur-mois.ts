// The agenda's months, each read once while the screen stays open, and the shown month's
// neighbours read ahead while the user looks at it, so that "previous" and "next" find their month
// ready. Only the last few months are kept: a user leafing through years holds no more than these.
import { decalerMois, isoJour, type Mois } from './mois';

export const MOIS_GARDES = 6;

export interface LecteurMois<T> {
  readonly lire: (mois: Mois) => Promise<T>;
  /** A month already read, at once: the screen shows it in the same frame as the click. */
  readonly dejaLu: (mois: Mois) => T | undefined;
  readonly prechargerAutour: (mois: Mois) => void;
}

interface Lecture<T> {
  readonly promesse: Promise<T>;
  lu?: { readonly valeur: T };
}

export function lecteurMois<T>(charger: (mois: Mois) => Promise<T>): LecteurMois<T> {
  // In order of last use, the oldest first.
  const lectures = new Map<string, Lecture<T>>();
  const lire = (mois: Mois) => {
    const cle = isoJour(mois, 1);
    let lecture = lectures.get(cle);
    lectures.delete(cle);
    if (!lecture) {
      const nouvelle: Lecture<T> = { promesse: charger(mois) };
      nouvelle.promesse.then(
        (valeur) => {
          nouvelle.lu = { valeur };
        },
        // A failed read is not kept: the next request reads again.
        () => {
          if (lectures.get(cle) === nouvelle) lectures.delete(cle);
        },
      );
      lecture = nouvelle;
    }
    lectures.set(cle, lecture);
    for (const ancienne of lectures.keys()) {
      if (lectures.size <= MOIS_GARDES) break;
      lectures.delete(ancienne);
    }
    return lecture.promesse;
  };
  return {
    lire,
    dejaLu: (mois) => lectures.get(isoJour(mois, 1))?.lu?.valeur,
    prechargerAutour: (mois) => {
      // Failures are kept for the request that shows the month; none is thrown from here.
      for (const voisin of [decalerMois(mois, 1), decalerMois(mois, -1)]) lire(voisin).catch(() => undefined);
      lire(mois).catch(() => undefined);
    },
  };
}
