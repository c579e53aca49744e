// The two small notices the shell shows about updates: the reminder dot after 30 days without a
// check, and the welcome card once after an upgrade. Both read the web view's key-value storage
// at start-up; a storage that fails simply shows neither.
import {
  CLE_ACCUEIL_APRES_MAJ,
  CLE_ANCRE_MAJ,
  CLE_DERNIERE_VERIFICATION_MAJ,
  CLE_DERNIERE_VERSION_VUE,
} from '../core/donnees/cles-stockage';
import { stockageParDefaut, type StockageCles } from '../core/donnees/stockage-local';
import { dateDuJour } from '../core/formatage/dates';
import { identiteApplication } from '../core/identite/identite-application';
import { comparerVersions } from './versions';

export const DELAI_RAPPEL_MS = 720 * 3_600_000;

function nombrePositif(texte: string | null): number | undefined {
  const n = Number(texte);
  return texte !== null && Number.isFinite(n) && n > 0 ? n : undefined;
}

/** Whether the reminder dot is due; the first start ever sets the anchor the 30 days count from. */
export function rappelVerificationDu(maintenant: number, stockage = stockageParDefaut()): boolean {
  if (!stockage) return false;
  try {
    const derniere = nombrePositif(stockage.getItem(CLE_DERNIERE_VERIFICATION_MAJ));
    if (derniere !== undefined) return maintenant - derniere > DELAI_RAPPEL_MS;
    const ancre = stockage.getItem(CLE_ANCRE_MAJ);
    if (ancre === null) {
      stockage.setItem(CLE_ANCRE_MAJ, String(maintenant));
      return false;
    }
    const depuis = nombrePositif(ancre);
    return depuis !== undefined && maintenant - depuis > DELAI_RAPPEL_MS;
  } catch {
    return false;
  }
}

/** The local date of the last check that read a manifest, as "JJ/MM/AAAA". */
export function dateDerniereVerification(stockage = stockageParDefaut()): string | undefined {
  try {
    const ms = nombrePositif(stockage?.getItem(CLE_DERNIERE_VERIFICATION_MAJ) ?? null);
    return ms === undefined ? undefined : dateDuJour(new Date(ms));
  } catch {
    return undefined;
  }
}

/** The version whose welcome card is due, until it is acknowledged; a first installation has none. */
export function versionNouvellementInstallee(
  installee: string = identiteApplication.version,
  stockage: StockageCles | undefined = stockageParDefaut(),
): string | undefined {
  if (!stockage) return undefined;
  try {
    if (stockage.getItem(CLE_ACCUEIL_APRES_MAJ) === installee) return installee;
    const vue = stockage.getItem(CLE_DERNIERE_VERSION_VUE);
    if (vue !== null && vue !== installee && comparerVersions(installee, vue) === 1) {
      stockage.setItem(CLE_ACCUEIL_APRES_MAJ, installee);
      stockage.setItem(CLE_DERNIERE_VERSION_VUE, installee);
      return installee;
    }
    stockage.setItem(CLE_DERNIERE_VERSION_VUE, installee);
    return undefined;
  } catch {
    return undefined;
  }
}

export function acquitterNouvelleVersion(
  installee: string = identiteApplication.version,
  stockage: StockageCles | undefined = stockageParDefaut(),
): void {
  try {
    stockage?.removeItem(CLE_ACCUEIL_APRES_MAJ);
    stockage?.setItem(CLE_DERNIERE_VERSION_VUE, installee);
  } catch {
    // The card comes back at the next start; nothing else is lost.
  }
}
