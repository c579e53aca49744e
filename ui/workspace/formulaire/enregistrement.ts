import type { NomTableModule, ValeursChamps } from '../../core/modules/types';
import { texteErreur } from '../../core/commun/erreurs';
import { nouvelUuid } from '../../core/donnees/uuid';
import { texteRetour, type EnvoyerMutation, type Enregistrer, type EnregistrerLot } from './echanges';

// The one path by which the module workspace stores a record: the local database on the main
// device (and in training mode everywhere), else a change sent to the main device.

export interface ResultatEnregistrement {
  readonly ok: boolean;
  readonly record?: ValeursChamps;
  readonly message?: string;
  readonly conflit?: boolean;
  // This device's database failed, as opposed to a refusal: a bulk import stops there.
  readonly panne?: boolean;
}

export interface ContexteEnregistrement {
  readonly utilisateur: string;
  readonly modeFormation: boolean;
  readonly enregistrer: Enregistrer;
  readonly enregistrerLot?: EnregistrerLot | undefined;
  // Present on a secondary device only.
  readonly onMutationExterne?: EnvoyerMutation | undefined;
  readonly maintenant?: () => string;
  readonly nouvelId?: () => string;
}

export const MESSAGE_CONFLIT = 'Conflit détecté : choisissez la version dans la fenêtre de résolution.';
export const MESSAGE_HORS_LIGNE = 'Hors ligne : fiche enregistrée en brouillon et mise en attente de synchronisation.';
export const MESSAGE_REFUS_MAITRE = "Enregistrement refusé par l'appareil maître.";

const texteNonVide = (valeur: unknown) => (typeof valeur === 'string' && valeur !== '' ? valeur : undefined);

// On a secondary device the record leaves complete, with the version the main device will check
// against the one this change was based on. Every save is a new change: the `op_uuid` a record
// keeps from its last change would make the main device take this one for a replay and drop it.
export function completerPourEnvoi(
  valeurs: ValeursChamps,
  versionBase: number | undefined,
  maintenant: string,
  nouvelId: () => string,
): ValeursChamps {
  return {
    ...valeurs,
    id: texteNonVide(valeurs['id']) ?? nouvelId(),
    op_uuid: nouvelId(),
    version_enregistrement: (versionBase ?? 0) + 1,
    cree_le: texteNonVide(valeurs['cree_le']) ?? maintenant,
    modifie_le: maintenant,
    est_formation: false,
  };
}

// Many rows at once go to this device's database in one step when it can take them (the main
// device, or training mode anywhere); otherwise each row takes the usual path.
export function lotLocal(contexte: ContexteEnregistrement): EnregistrerLot | undefined {
  const envoyer = contexte.modeFormation ? undefined : contexte.onMutationExterne;
  return envoyer ? undefined : contexte.enregistrerLot;
}

export async function enregistrerEnregistrement(
  contexte: ContexteEnregistrement,
  table: NomTableModule,
  valeurs: ValeursChamps,
  versionBase: number | undefined,
): Promise<ResultatEnregistrement> {
  const envoyer = contexte.modeFormation ? undefined : contexte.onMutationExterne;
  if (!envoyer) {
    try {
      const record = await contexte.enregistrer(table, valeurs, contexte.utilisateur, contexte.modeFormation);
      return { ok: true, record };
    } catch (erreur) {
      return { ok: false, panne: true, message: `Enregistrement impossible : ${texteErreur(erreur)}` };
    }
  }
  const maintenant = (contexte.maintenant ?? (() => new Date().toISOString()))();
  const record = completerPourEnvoi(valeurs, versionBase, maintenant, contexte.nouvelId ?? nouvelUuid);
  let resultat;
  try {
    resultat = await envoyer({ type: 'upsert', table, record, base_version: versionBase ?? 0 });
  } catch (erreur) {
    return { ok: false, message: `${MESSAGE_REFUS_MAITRE.slice(0, -1)} : ${texteErreur(erreur)}` };
  }
  const message = texteRetour(resultat);
  if (resultat.conflit === true) return { ok: false, conflit: true, message: message ?? MESSAGE_CONFLIT };
  if (resultat.horsLigne === true) return { ok: true, record, message: message ?? MESSAGE_HORS_LIGNE };
  if (resultat.ok) return { ok: true, record: resultat.record ?? record, ...(message ? { message } : {}) };
  return { ok: false, message: message ?? MESSAGE_REFUS_MAITRE };
}
