// Walks the hash chain and reports the first entry that breaks it. It never repairs.
import { EMPREINTE_INITIALE, sha256HexEnLots } from './empreinte';
import { texteChaine } from './entree-journal';
import { lireJournal } from './stockage-journal';

export interface ResultatVerification {
  intact: boolean;
  total: number;
  anomalieIndex?: number;
}

export async function verifierJournal(): Promise<ResultatVerification> {
  const entrees = await lireJournal('chaine');
  // Each entry stores the hash it claims to follow, so every entry's own hash can be recomputed
  // independently (and in parallel); only the comparison below has to walk the chain in order.
  const recalcules = await sha256HexEnLots(entrees.map((entree) => texteChaine(entree.hash_precedent, entree)));
  let attendu = EMPREINTE_INITIALE;
  for (const [index, entree] of entrees.entries()) {
    if (entree.hash_precedent !== attendu || recalcules[index] !== entree.hash_courant) {
      return { intact: false, total: entrees.length, anomalieIndex: index };
    }
    attendu = entree.hash_courant;
  }
  return { intact: true, total: entrees.length };
}
