// Values proposed for the fields of a new record. The clock is a parameter so that tests can pin it.

// Only the last four digits of the millisecond clock go into a reference: references are short
// enough to read aloud, and nothing relies on them being unique.
const CHIFFRES_REFERENCE = 4;
const MODULO_REFERENCE = 10 ** CHIFFRES_REFERENCE;

export type PrefixeReference = 'CAI' | 'REP' | 'COS' | 'TRE';

// PREFIX-YYYY-NNNN: local year, then the last four digits of the milliseconds since 1970 UTC.
export function referenceAutomatique(prefixe: PrefixeReference, maintenant: Date = new Date()): string {
  const suffixe = String(maintenant.getTime() % MODULO_REFERENCE).padStart(CHIFFRES_REFERENCE, '0');
  return `${prefixe}-${String(maintenant.getFullYear())}-${suffixe}`;
}
