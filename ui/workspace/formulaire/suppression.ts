import { estAccepte, type Appareil, type TableDonnees } from '../../core/appareil/appareil';

// Deleting the records named in a confirmed request, and the sentence the screen shows for it.

export interface ResultatSuppression {
  readonly ok: boolean;
  // Ids whose deletion went through (all of them on success).
  readonly supprimes: readonly string[];
  readonly message: string;
}

export const messageSuppression = (nombre: number) => `${String(nombre)} élément(s) supprimé(s) définitivement.`;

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
