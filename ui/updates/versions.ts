// Version numbers and the product slug, as the maker's update server knows them.
import { identiteApplication } from '../core/identite/identite-application';

const PREFIXE_EDITEUR = /^com\.korvel\./i;

/** The identity's package identifier without the publisher's prefix: "scenarel". */
export function slugApplication(identifiantPaquet: string = identiteApplication.identifiantPaquet): string {
  return identifiantPaquet
    .replace(PREFIXE_EDITEUR, '')
    .replace(/[^A-Za-z0-9]+/g, '-')
    .toLowerCase();
}

// Only the first three numbers count; a part that does not start with digits counts 0.
const PARTIES_COMPAREES = 3;

function parties(version: string | undefined): number[] {
  const sansV = (version ?? '0.0.0').replace(/^[vV]/, '');
  const morceaux = sansV.split('.');
  return Array.from({ length: PARTIES_COMPAREES }, (_, i) => {
    const chiffres = /^\d+/.exec(morceaux[i] ?? '');
    return chiffres ? Number(chiffres[0]) : 0;
  });
}

/** 1 when `a` is newer than `b`, -1 when older, 0 when the same version. */
export function comparerVersions(a: string | undefined, b: string | undefined): 1 | 0 | -1 {
  const pa = parties(a);
  const pb = parties(b);
  for (let i = 0; i < PARTIES_COMPAREES; i++) {
    const x = pa[i] ?? 0;
    const y = pb[i] ?? 0;
    if (x !== y) return x > y ? 1 : -1;
  }
  return 0;
}
