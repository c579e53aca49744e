// Walks the hash chain and reports the first entry that breaks it. It never repairs.
import { CHAMP_SEQUENCE_JOURNAL } from '../donnees/base-locale';
import { EMPREINTE_INITIALE, sha256HexEnLots } from './empreinte';
import { texteChaine } from './entree-journal';
import { parcourirJournal, type EntreeStockee } from './stockage-journal';

export interface ResultatVerification {
  intact: boolean;
  total: number;
  anomalieIndex?: number;
}

interface ControleEntree {
  sequence: number;
  hashPrecedent: string;
  hashCourant: string;
  scellee: boolean;
}

async function controlerTranche(tranche: readonly EntreeStockee[]): Promise<ControleEntree[]> {
  const recalcules = await sha256HexEnLots(tranche.map((entree) => texteChaine(entree.hash_precedent, entree)));
  return tranche.map((entree, rang) => ({
    sequence: entree[CHAMP_SEQUENCE_JOURNAL],
    hashPrecedent: entree.hash_precedent,
    hashCourant: entree.hash_courant,
    scellee: recalcules[rang] === entree.hash_courant,
  }));
}

export async function verifierJournal(): Promise<ResultatVerification> {
  // Each entry stores the hash it claims to follow, so whether its own hash matches its content
  // does not depend on its neighbours: every slice is hashed as soon as it is read, overlapping
  // the reading of the next, and only the linking below has to walk the chain in order.
  const controles: Promise<ControleEntree[]>[] = [];
  await parcourirJournal((tranche) => {
    const controle = controlerTranche(tranche);
    // Marked as handled at once: a failure surfaces below, after the reading has finished.
    controle.catch(() => undefined);
    controles.push(controle);
  });
  const chaine = (await Promise.all(controles)).flat().sort((a, b) => a.sequence - b.sequence);
  let attendu = EMPREINTE_INITIALE;
  for (const [index, controle] of chaine.entries()) {
    if (controle.hashPrecedent !== attendu || !controle.scellee) {
      return { intact: false, total: chaine.length, anomalieIndex: index };
    }
    attendu = controle.hashCourant;
  }
  return { intact: true, total: chaine.length };
}
