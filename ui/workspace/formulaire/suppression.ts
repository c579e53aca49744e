import type { NomTableModule } from '../../core/modules/types';
import { texteErreur } from '../../core/commun/erreurs';
import { texteRetour, type EnvoyerMutation, type Supprimer } from './echanges';

// Deleting the records named in a confirmed request: one grouped deletion in the local database,
// or one change per record sent to the main device, stopping at the first refusal.

export interface ResultatSuppression {
  readonly ok: boolean;
  // Ids whose deletion went through (all of them on success).
  readonly supprimes: readonly string[];
  readonly message: string;
}

export interface ContexteSuppression {
  readonly utilisateur: string;
  readonly modeFormation: boolean;
  readonly supprimer: Supprimer;
  readonly onMutationExterne?: EnvoyerMutation | undefined;
}

export const MESSAGE_REFUS_SUPPRESSION = "Suppression refusée par l'appareil maître.";

export const messageSuppression = (nombre: number) => `${String(nombre)} élément(s) supprimé(s) définitivement.`;

// Where deletions keep the record in the bin, the notice that offers to undo them.
export const messageMiseEnCorbeille = (nombre: number) =>
  nombre === 1 ? 'Fiche supprimée' : `${String(nombre)} fiches supprimées`;
export const messageRestauration = (nombre: number) =>
  nombre === 1 ? 'Fiche restaurée.' : `${String(nombre)} fiches restaurées.`;

export async function supprimerEnregistrements(
  contexte: ContexteSuppression,
  table: NomTableModule,
  ids: readonly string[],
): Promise<ResultatSuppression> {
  const envoyer = contexte.modeFormation ? undefined : contexte.onMutationExterne;
  if (!envoyer) {
    try {
      await contexte.supprimer(table, ids, contexte.utilisateur);
      return { ok: true, supprimes: ids, message: messageSuppression(ids.length) };
    } catch (erreur) {
      return { ok: false, supprimes: [], message: `Suppression impossible : ${texteErreur(erreur)}` };
    }
  }
  const supprimes: string[] = [];
  for (const id of ids) {
    let resultat;
    try {
      resultat = await envoyer({ type: 'delete', table, id });
    } catch (erreur) {
      return { ok: false, supprimes, message: `${MESSAGE_REFUS_SUPPRESSION.slice(0, -1)} : ${texteErreur(erreur)}` };
    }
    if (!resultat.ok && resultat.horsLigne !== true) {
      return { ok: false, supprimes, message: texteRetour(resultat) ?? MESSAGE_REFUS_SUPPRESSION };
    }
    supprimes.push(id);
  }
  return { ok: true, supprimes, message: messageSuppression(ids.length) };
}
