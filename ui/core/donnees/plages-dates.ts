// The index keys under which a month's dated records are found. Dates are stored as text, day
// first ("JJ/MM/AAAA": the form writes them so; CSV imports, sync packages and restored backups
// store the text they carry), and such text sorts by day before month, so a month is no single
// range of keys: each of its days is one. A day's range runs from its date to the same text
// followed by anything, so that a date typed with spaces after it comes too. A date with spaces
// before it, still a date once trimmed, sorts away from every day: the keys that do not start
// with a digit come with every month, and the reader keeps those of the month it wants.
import { formerDate, joursDansMois } from '../formatage/dates';
import type { PlageIndex } from './lectures';

// Above every UTF-16 code unit that can follow a date, the last one included.
const APRES_TOUT = '\uffff';

export const PLAGES_HORS_CHIFFRES: readonly PlageIndex[] = [{ de: '', a: '0', aExclu: true }, { de: ':' }];

/** The month's days, after the `joursAvant` days before it. */
export function plagesDatesDuMois(annee: number, mois: number, joursAvant = 0): PlageIndex[] {
  const jours = Array.from({ length: joursAvant + joursDansMois(annee, mois) }, (_, rang) => {
    // Unlike Date.UTC, setUTCFullYear leaves the years before 100 as they are.
    const jour = new Date(0);
    jour.setUTCFullYear(annee, mois - 1, rang + 1 - joursAvant);
    const date = formerDate(jour.getUTCFullYear(), jour.getUTCMonth() + 1, jour.getUTCDate());
    return { de: date, a: `${date}${APRES_TOUT}` };
  });
  return [...jours, ...PLAGES_HORS_CHIFFRES];
}
