import { texteErreur } from '../commun/erreurs';
import { nouvelUuid } from '../donnees/uuid';
import type { ValeursChamps } from '../modules/types';
import { estAccepte, type Appareil, type DroitsAppareil, type ResultatAppareil, type TableDonnees } from './appareil';

// A secondary device: it reads the tables last received from the main device and sends every change
// there, one change per record. It never writes this browser's own database: that is training's.

export type MutationExterne =
  | {
      readonly type: 'upsert';
      readonly table: TableDonnees;
      readonly record: ValeursChamps;
      readonly base_version: number;
    }
  | { readonly type: 'delete'; readonly table: TableDonnees; readonly id: string };

// The session answers with `message` for its own texts and `erreur` for the main device's
// refusals; either may be shown.
export interface ResultatMutationExterne {
  readonly ok: boolean;
  readonly horsLigne?: boolean;
  readonly conflit?: boolean;
  readonly record?: ValeursChamps;
  readonly message?: string;
  readonly erreur?: string;
}

export type EnvoyerMutation = (mutation: MutationExterne) => Promise<ResultatMutationExterne>;

export type TablesRecues = Readonly<Record<string, readonly ValeursChamps[] | undefined>>;

// The phone's session as this device uses it.
export interface LienMaitre {
  readonly tables: () => TablesRecues;
  readonly envoyer: EnvoyerMutation;
  readonly rafraichir: () => Promise<void>;
  // Called at every change of the session's state; the tables may or may not have changed.
  readonly abonner: (ecouteur: () => void) => () => void;
  readonly maintenant?: () => string;
  readonly nouvelId?: () => string;
}

export const DROITS_SECONDAIRE: DroitsAppareil = {
  reglages: false,
  equipe: false,
  misesAJour: false,
  journal: false,
  corbeille: false,
  viaMaitre: true,
};

export const MESSAGE_CONFLIT = 'Conflit détecté : choisissez la version dans la fenêtre de résolution.';
export const MESSAGE_HORS_LIGNE = 'Hors ligne : fiche enregistrée en brouillon et mise en attente de synchronisation.';
const REFUS_ENREGISTREMENT = "Enregistrement refusé par l'appareil maître";
const REFUS_SUPPRESSION = "Suppression refusée par l'appareil maître";
export const MESSAGE_REFUS_MAITRE = `${REFUS_ENREGISTREMENT}.`;
export const MESSAGE_REFUS_SUPPRESSION = `${REFUS_SUPPRESSION}.`;

export const texteRetour = (resultat: ResultatMutationExterne): string | undefined =>
  resultat.message?.trim() || resultat.erreur?.trim() || undefined;

const texteNonVide = (valeur: unknown) => (typeof valeur === 'string' && valeur !== '' ? valeur : undefined);

// The record leaves complete, with the version the main device will check against the one this
// change was based on. Every save is a new change: the `op_uuid` a record keeps from its last change
// would make the main device take this one for a replay and drop it.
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

export function creerAppareilSecondaire(lien: LienMaitre): Appareil {
  const maintenant = lien.maintenant ?? (() => new Date().toISOString());
  const nouvelId = lien.nouvelId ?? nouvelUuid;

  const enregistrer = async (
    table: TableDonnees,
    valeurs: ValeursChamps,
    versionBase: number | undefined,
  ): Promise<ResultatAppareil<ValeursChamps>> => {
    const record = completerPourEnvoi(valeurs, versionBase, maintenant(), nouvelId);
    let reponse;
    try {
      reponse = await lien.envoyer({ type: 'upsert', table, record, base_version: versionBase ?? 0 });
    } catch (erreur) {
      return { statut: 'refuse', message: `${REFUS_ENREGISTREMENT} : ${texteErreur(erreur)}` };
    }
    const message = texteRetour(reponse);
    if (reponse.conflit === true) return { statut: 'conflit', message: message ?? MESSAGE_CONFLIT };
    if (reponse.horsLigne === true)
      return { statut: 'en_attente', valeur: record, message: message ?? MESSAGE_HORS_LIGNE };
    if (reponse.ok) return { statut: 'enregistre', valeur: reponse.record ?? record, ...(message ? { message } : {}) };
    return { statut: 'refuse', message: message ?? MESSAGE_REFUS_MAITRE };
  };

  return {
    poste: 'secondaire',
    formation: false,
    peut: DROITS_SECONDAIRE,
    // Training records never come from the main device; one that did would stay out of sight.
    lireTable: (table) =>
      Promise.resolve(
        (lien.tables()[table] ?? []).filter((enregistrement) => enregistrement['est_formation'] !== true),
      ),
    enregistrer: (table, valeurs, { versionBase }) => enregistrer(table, valeurs, versionBase),
    enregistrerLot: async (table, lignes, _utilisateur, surAvancement) => {
      const acceptees: ValeursChamps[] = [];
      for (const [rang, ligne] of lignes.entries()) {
        const resultat = await enregistrer(table, ligne, undefined);
        if (estAccepte(resultat)) acceptees.push(resultat.valeur);
        surAvancement?.(rang + 1, lignes.length);
      }
      return { statut: 'enregistre', valeur: acceptees };
    },
    // One change per record, stopping at the first refusal; one kept for later counts as gone.
    supprimer: async (table, ids) => {
      const supprimes: string[] = [];
      for (const id of ids) {
        let reponse;
        try {
          reponse = await lien.envoyer({ type: 'delete', table, id });
        } catch (erreur) {
          return { statut: 'refuse', message: `${REFUS_SUPPRESSION} : ${texteErreur(erreur)}`, partiel: supprimes };
        }
        if (!reponse.ok && reponse.horsLigne !== true) {
          return { statut: 'refuse', message: texteRetour(reponse) ?? MESSAGE_REFUS_SUPPRESSION, partiel: supprimes };
        }
        supprimes.push(id);
      }
      return { statut: 'enregistre', valeur: supprimes };
    },
    rafraichir: () => {
      void lien.rafraichir();
    },
    suivre: (ecouteur) => {
      let vues = lien.tables();
      return lien.abonner(() => {
        const recues = lien.tables();
        if (recues === vues) return;
        vues = recues;
        ecouteur();
      });
    },
  };
}
