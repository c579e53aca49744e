import { texteErreur } from '../commun/erreurs';
import { enregistrer, enregistrerLot } from '../donnees/enregistrer';
import { lireParPlages, lireTable } from '../donnees/lectures';
import { restaurerDeCorbeille } from '../donnees/corbeille';
import { supprimer } from '../donnees/supprimer';
import type { IdEnregistrement, ValeursEnregistrement } from '../donnees/types';
import type { ValeursChamps } from '../modules/types';
import type { Appareil, DroitsAppareil, Poste, TableDonnees } from './appareil';

// The main device, and training on any device: this device's database, which writes the journal and
// the tombstones itself. Training records carry their flag and are the only ones training sees.

// This device's database as the local device uses it; tests give a table in memory instead.
export interface BaseLocale extends Pick<Appareil, 'lireTable' | 'lireParPlages'> {
  readonly enregistrer: (
    table: TableDonnees,
    valeurs: ValeursChamps,
    utilisateur: string,
    formation: boolean,
  ) => Promise<ValeursChamps>;
  readonly enregistrerLot: (
    table: TableDonnees,
    lignes: readonly ValeursChamps[],
    utilisateur: string,
    formation: boolean,
    surAvancement?: (faites: number, total: number) => void,
  ) => Promise<readonly ValeursChamps[]>;
  readonly supprimer: (table: TableDonnees, ids: readonly string[], utilisateur: string) => Promise<number>;
  // The bin: answers the ids that came back.
  readonly restaurer?: (table: TableDonnees, ids: readonly string[], utilisateur: string) => Promise<readonly string[]>;
}

// Form and import values are JSON-shaped: texts, numbers, flags.
export const baseIndexedDb: BaseLocale = {
  lireTable: (table) => lireTable<ValeursChamps>(table),
  lireParPlages: (table, index, plages) => lireParPlages<ValeursChamps>(table, index, plages),
  enregistrer: (table, valeurs, utilisateur, formation) =>
    enregistrer(table, valeurs as ValeursEnregistrement, utilisateur, formation),
  enregistrerLot: (table, lignes, utilisateur, formation, surAvancement) =>
    enregistrerLot(table, lignes as readonly ValeursEnregistrement[], utilisateur, formation, {
      ...(surAvancement ? { surScellement: surAvancement } : {}),
    }),
  supprimer: (table, ids, utilisateur) => supprimer(table, ids as readonly IdEnregistrement[], utilisateur),
  restaurer: async (table, ids, utilisateur) =>
    (await restaurerDeCorbeille(table, ids as readonly IdEnregistrement[], utilisateur)).map((e) => e.id),
};

export const DROITS_PRINCIPAL: DroitsAppareil = {
  reglages: true,
  equipe: true,
  misesAJour: true,
  journal: true,
  corbeille: true,
  viaMaitre: false,
};

export const messagePanneEnregistrement = (erreur: unknown) => `Enregistrement impossible : ${texteErreur(erreur)}`;
export const messagePanneSuppression = (erreur: unknown) => `Suppression impossible : ${texteErreur(erreur)}`;
export const messagePanneRestauration = (erreur: unknown) => `Restauration impossible : ${texteErreur(erreur)}`;

export interface ConfigurationLocale {
  readonly poste: Poste;
  readonly formation: boolean;
  readonly peut: DroitsAppareil;
}

const SANS_SUIVI = () => () => undefined;

export function creerAppareilLocal(configuration: ConfigurationLocale, base: BaseLocale = baseIndexedDb): Appareil {
  const { formation } = configuration;
  const duMode = (enregistrements: readonly ValeursChamps[]) =>
    enregistrements.filter((enregistrement) => (enregistrement['est_formation'] === true) === formation);
  const { lireParPlages: parPlages } = base;
  return {
    ...configuration,
    lireTable: async (table) => duMode(await base.lireTable(table)),
    lireParPlages: parPlages && (async (table, index, plages) => duMode(await parPlages(table, index, plages))),
    enregistrer: async (table, valeurs, { utilisateur }) => {
      try {
        return { statut: 'enregistre', valeur: await base.enregistrer(table, valeurs, utilisateur, formation) };
      } catch (erreur) {
        return { statut: 'refuse', panne: true, message: messagePanneEnregistrement(erreur) };
      }
    },
    enregistrerLot: async (table, lignes, utilisateur, surAvancement) => {
      try {
        const valeur = await base.enregistrerLot(table, lignes, utilisateur, formation, surAvancement);
        return { statut: 'enregistre', valeur };
      } catch (erreur) {
        return { statut: 'refuse', panne: true, message: messagePanneEnregistrement(erreur) };
      }
    },
    supprimer: async (table, ids, utilisateur) => {
      try {
        await base.supprimer(table, ids, utilisateur);
        return { statut: 'enregistre', valeur: ids };
      } catch (erreur) {
        return { statut: 'refuse', panne: true, message: messagePanneSuppression(erreur), partiel: [] };
      }
    },
    // Training deletions are practice, and a secondary device's deletions are the main device's.
    restaurer: formation || configuration.poste !== 'principal' ? undefined : restaurerDepuis(base),
    rafraichir: () => undefined,
    suivre: SANS_SUIVI,
  };
}

function restaurerDepuis(base: BaseLocale): Appareil['restaurer'] {
  const { restaurer } = base;
  if (!restaurer) return undefined;
  return async (table, ids, utilisateur) => {
    try {
      return { statut: 'enregistre', valeur: await restaurer(table, ids, utilisateur) };
    } catch (erreur) {
      return { statut: 'refuse', panne: true, message: messagePanneRestauration(erreur) };
    }
  };
}
