// The troupe's screens read and save through this one object: this device's database on the main
// device, the tables last received and changes sent to the main device on a secondary one. The
// record path is the module workspace's, so journal, conflicts and offline queue behave the same.
import { enregistrer, enregistrerLot } from '../../core/donnees/enregistrer';
import { lireTable } from '../../core/donnees/lectures';
import { supprimer } from '../../core/donnees/supprimer';
import type { IdEnregistrement, ValeursEnregistrement } from '../../core/donnees/types';
import type { NomTableModule, ValeursChamps } from '../../core/modules/types';
import { texteRetour, type EnvoyerMutation } from '../formulaire/echanges';
import { enregistrerEnregistrement, type ResultatEnregistrement } from '../formulaire/enregistrement';
import type { TablesExternes } from '../liste/chargement';

export interface AccesTroupe {
  /** True on a secondary device: changes go to the main device. */
  readonly distant: boolean;
  readonly lire: (table: NomTableModule) => Promise<readonly ValeursChamps[]>;
  readonly enregistrer: (table: NomTableModule, valeurs: ValeursChamps) => Promise<ResultatEnregistrement>;
  /** Rows saved in one batch (one journal entry each) on the main device, one by one otherwise. */
  readonly enregistrerPlusieurs: (
    table: NomTableModule,
    lignes: readonly ValeursChamps[],
  ) => Promise<{ readonly enregistrees: number; readonly message?: string }>;
  readonly supprimer: (
    table: NomTableModule,
    id: string,
  ) => Promise<{ readonly ok: boolean; readonly message?: string }>;
}

export interface LienAcces {
  readonly utilisateur: string;
  readonly tablesExternes?: TablesExternes | undefined;
  readonly envoyer?: EnvoyerMutation | undefined;
}

function versionDe(valeurs: ValeursChamps): number | undefined {
  const version = valeurs['version_enregistrement'];
  return typeof version === 'number' ? version : undefined;
}

export function accesTroupe({ utilisateur, tablesExternes, envoyer }: LienAcces): AccesTroupe {
  const contexte = {
    utilisateur,
    modeFormation: false,
    enregistrer: (table: NomTableModule, valeurs: ValeursChamps) =>
      enregistrer(table, valeurs as ValeursEnregistrement, utilisateur),
    onMutationExterne: envoyer,
  };
  // A record read back still carries the operation id of its last change: saved with it, the
  // change would pass for a replay of that one and be dropped. Each save is a new operation.
  const enregistrerUne = (table: NomTableModule, lues: ValeursChamps) => {
    const valeurs: Record<string, unknown> = { ...lues };
    delete valeurs['op_uuid'];
    return enregistrerEnregistrement(contexte, table, valeurs, versionDe(valeurs));
  };
  return {
    distant: envoyer !== undefined,
    lire: (table) => (tablesExternes ? Promise.resolve(tablesExternes[table] ?? []) : lireTable<ValeursChamps>(table)),
    enregistrer: enregistrerUne,
    enregistrerPlusieurs: async (table, lignes) => {
      if (!envoyer) {
        const stockes = await enregistrerLot(table, lignes as readonly ValeursEnregistrement[], utilisateur);
        return { enregistrees: stockes.length };
      }
      let enregistrees = 0;
      let message: string | undefined;
      for (const ligne of lignes) {
        const resultat = await enregistrerUne(table, ligne);
        if (resultat.ok) enregistrees += 1;
        message = resultat.message ?? message;
      }
      return { enregistrees, ...(message ? { message } : {}) };
    },
    supprimer: async (table, id) => {
      if (!envoyer) {
        await supprimer(table, [id as IdEnregistrement], utilisateur);
        return { ok: true };
      }
      const resultat = await envoyer({ type: 'delete', table, id });
      const message = texteRetour(resultat);
      return { ok: resultat.ok || resultat.horsLigne === true, ...(message ? { message } : {}) };
    },
  };
}
