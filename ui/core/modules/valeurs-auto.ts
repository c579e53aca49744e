// Values proposed for the fields of a new record. The clock is a parameter so that tests can pin it.

// Only the last four digits of the millisecond clock go into a reference, so that references are
// short enough to read aloud. A fast import asks for many within one millisecond: a suffix this
// page already gave for the same prefix and year moves on to the next free one, so that the
// rows of one import (up to ten thousand) never share a reference.
const CHIFFRES_REFERENCE = 4;
const MODULO_REFERENCE = 10 ** CHIFFRES_REFERENCE;

export type PrefixeReference = 'CAI' | 'REP' | 'COS' | 'TRE';

const emises = new Map<string, Set<number>>();

function suffixeLibre(cle: string, depart: number): number {
  let deja = emises.get(cle);
  if (!deja || deja.size >= MODULO_REFERENCE) {
    deja = new Set();
    emises.set(cle, deja);
  }
  let suffixe = depart;
  while (deja.has(suffixe)) suffixe = (suffixe + 1) % MODULO_REFERENCE;
  deja.add(suffixe);
  return suffixe;
}

// PREFIX-YYYY-NNNN: local year, then the last four digits of the milliseconds since 1970 UTC.
export function referenceAutomatique(prefixe: PrefixeReference, maintenant: Date = new Date()): string {
  const debut = `${prefixe}-${String(maintenant.getFullYear())}-`;
  const suffixe = suffixeLibre(debut, maintenant.getTime() % MODULO_REFERENCE);
  return debut + String(suffixe).padStart(CHIFFRES_REFERENCE, '0');
}
