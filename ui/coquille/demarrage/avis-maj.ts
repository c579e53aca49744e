// The update notices of this start: the reminder dot and the welcome card after an upgrade are
// evaluated once when the page starts (a lock and unlock does not evaluate them again), on a
// device that offers updates only, and each goes away for the rest of the page's life once acknowledged.
import { acquitterNouvelleVersion, rappelVerificationDu, versionNouvellementInstallee } from '../../updates/rappels';

interface AvisMaj {
  rappel: boolean;
  nouvelleVersion: string | undefined;
}

let avis: AvisMaj | undefined;

export function avisMajDemarrage(misesAJour: boolean): Readonly<AvisMaj> {
  if (!misesAJour) return { rappel: false, nouvelleVersion: undefined };
  avis ??= { rappel: rappelVerificationDu(Date.now()), nouvelleVersion: versionNouvellementInstallee() };
  return avis;
}

export function oublierRappelMaj(): void {
  if (avis) avis.rappel = false;
}

export function oublierNouvelleVersion(): void {
  acquitterNouvelleVersion();
  if (avis) avis.nouvelleVersion = undefined;
}
