import { estAccepte, type Appareil, type TableDonnees } from '../../core/appareil/appareil';

// Deleting the records named in a confirmed request, and the sentence the screen shows for it.

export interface ResultatSuppression {
  readonly ok: boolean;
  // Ids whose deletion went through (all of them on success).
  readonly supprimes: readonly string[];
  readonly message: string;
}

export const messageSuppression = (nombre: number) => `${String(nombre)} élément(s) supprimé(s) définitivement.`;

// Where deletions keep the record in the bin, the notice that offers to undo them.
export const messageMiseEnCorbeille = (nombre: number) =>
  nombre === 1 ? 'Fiche supprimée' : `${String(nombre)} fiches supprimées`;
export const messageRestauration = (nombre: number) =>
  nombre === 1 ? 'Fiche restaurée.' : `${String(nombre)} fiches restaurées.`;

export async function supprimerEnregistrements(
  appareil: Appareil,
  table: TableDonnees,
  ids: readonly string[],
  utilisateur: string,
): Promise<ResultatSuppression> {
  const resultat = await appareil.supprimer(table, ids, utilisateur);
  if (estAccepte(resultat)) {
    return { ok: true, supprimes: resultat.valeur, message: messageSuppression(ids.length) };
  }
  return {
    ok: false,
    supprimes: resultat.statut === 'refuse' ? (resultat.partiel ?? []) : [],
    message: resultat.message,
  };
}
