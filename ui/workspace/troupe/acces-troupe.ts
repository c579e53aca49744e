// The troupe's screens read and save through the device they were given, as the module screens
// do: this device's database on the main device, changes sent to the main device on a phone. This
// object only turns the device's answers into what the troupe's screens show.
import { estAccepte, type Appareil, type TableDonnees } from '../../core/appareil/appareil';
import type { ValeursChamps } from '../../core/modules/types';

export interface ResultatTroupe {
  readonly ok: boolean;
  readonly record?: ValeursChamps;
  readonly message?: string;
}

export interface AccesTroupe {
  /** True on a secondary device: changes go to the main device. */
  readonly distant: boolean;
  readonly lire: (table: TableDonnees) => Promise<readonly ValeursChamps[]>;
  readonly enregistrer: (table: TableDonnees, valeurs: ValeursChamps) => Promise<ResultatTroupe>;
  /** Rows saved in one batch (one journal entry each) on the main device, one by one otherwise. */
  readonly enregistrerPlusieurs: (
    table: TableDonnees,
    lignes: readonly ValeursChamps[],
  ) => Promise<{ readonly enregistrees: number; readonly message?: string }>;
  readonly supprimer: (table: TableDonnees, id: string) => Promise<ResultatTroupe>;
}

function versionDe(valeurs: ValeursChamps): number | undefined {
  const version = valeurs['version_enregistrement'];
  return typeof version === 'number' ? version : undefined;
}

const avecMessage = (message: string | undefined) => (message ? { message } : {});

export function accesTroupe(appareil: Appareil, utilisateur: string): AccesTroupe {
  return {
    distant: appareil.peut.viaMaitre,
    lire: (table) => appareil.lireTable(table),
    enregistrer: async (table, lues) => {
      // A record read back still carries the operation id of its last change: saved with it, the
      // change would pass for a replay of that one and be dropped. Each save is a new operation.
      const valeurs: Record<string, unknown> = { ...lues };
      delete valeurs['op_uuid'];
      const resultat = await appareil.enregistrer(table, valeurs, { utilisateur, versionBase: versionDe(lues) });
      return estAccepte(resultat)
        ? { ok: true, record: resultat.valeur, ...avecMessage(resultat.message) }
        : { ok: false, message: resultat.message };
    },
    enregistrerPlusieurs: async (table, lignes) => {
      const resultat = await appareil.enregistrerLot(table, lignes, utilisateur);
      if (estAccepte(resultat)) return { enregistrees: resultat.valeur.length, ...avecMessage(resultat.message) };
      return {
        enregistrees: resultat.statut === 'refuse' ? (resultat.partiel?.length ?? 0) : 0,
        message: resultat.message,
      };
    },
    supprimer: async (table, id) => {
      const resultat = await appareil.supprimer(table, [id], utilisateur);
      return estAccepte(resultat)
        ? { ok: true, ...avecMessage(resultat.message) }
        : { ok: false, message: resultat.message };
    },
  };
}
