// The data generation of this installation: 0 until the first restore of a backup, one more at
// each. Snapshots carry it to the secondary devices and every change they send carries back the
// generation it was read on, so that a change made on the data of before a restore never
// replaces restored records without a person choosing.
import { TABLE_PARAMETRES } from './base-locale';
import { PARAMETRE_GENERATION } from './cles-stockage';
import { lireParametre } from './lectures';
import type { TransactionEcriture } from '../journal/ajout-journal';

const generationDe = (valeur: unknown): number =>
  typeof valeur === 'number' && Number.isSafeInteger(valeur) && valeur >= 0 ? valeur : 0;

export async function lireGeneration(): Promise<number> {
  return generationDe(await lireParametre(PARAMETRE_GENERATION));
}

// Inside the restore's transaction, so that the new data and their generation commit together.
export async function avancerGeneration(ecriture: TransactionEcriture): Promise<number> {
  const magasin = ecriture.objectStore(TABLE_PARAMETRES);
  const stocke = (await magasin.get(PARAMETRE_GENERATION)) as { valeur?: unknown } | undefined;
  const suivante = generationDe(stocke?.valeur) + 1;
  await magasin.put({ cle: PARAMETRE_GENERATION, valeur: suivante });
  return suivante;
}

// A change read on an older generation than this device's (a missing one counts as 0).
export const luAvantRestauration = (generationChangement: unknown, generationLocale: number): boolean =>
  generationDe(generationChangement) < generationLocale;
