// What the main device pushes to its local network server: everything a secondary device may
// read, built from the stored data alone. Training records never leave the device.
import { estObjet } from '../core/commun/objets';
import type { Enregistrement, Tombstone } from '../core/donnees/types';
import { identiteApplication } from '../core/identite/identite-application';
import { TABLE_MEMBRES, tablesDonnees } from '../core/donnees/tables-donnees';
import { sansRaisons } from '../core/troupe/membres';
import { compteAvecSuppressions, suppressionsEcarteesDepuis } from './suppressions-ecartees';

// An object as stored: its values are written back out as JSON, never read one by one here.
export type ObjetJson = Record<string, unknown>;

// The stored data the snapshot is made of, as read from the database and from memory.
export interface DonneesSnapshot {
  // Every record of each table of records, keyed by table name; a missing table counts as empty.
  readonly tables: Readonly<Record<string, readonly Enregistrement[] | undefined>>;
  // Every account, the owner's included, with all their keys.
  readonly comptes: readonly ObjetJson[];
  // The bookkeeping value "invitations_equipe" (undefined when absent).
  readonly invitationsStockees: unknown;
  // The invitations the team screen holds, used when nothing is stored.
  readonly invitationsEnMemoire: readonly ObjetJson[];
  readonly tombstones: readonly Tombstone[];
  // The settings value "structure" (undefined when absent), laid over the defaults.
  readonly structureStockee: unknown;
  readonly structureParDefaut: Readonly<ObjetJson>;
  // The data generation (see core/donnees/generation).
  readonly generation: number;
  // The bookkeeping value "suppressions_ecartees" (undefined when absent): each account carries its own.
  readonly suppressionsEcarteesStockees?: unknown;
}

export interface SnapshotWifi {
  app_nom: string;
  app_version: string;
  identifiant_paquet: string;
  structure: ObjetJson;
  comptes: ObjetJson[];
  invitations: ObjetJson[];
  tables: Record<string, Enregistrement[]>;
  tombstones: Tombstone[];
  generation: number;
}

// The server expires an invitation by `expire_le_ms`; older invitations only carry the text.
function avecEcheanceMs(invitation: ObjetJson): ObjetJson {
  const echeance = invitation['expire_le_ms'];
  if (typeof echeance === 'number' && Number.isFinite(echeance)) return { ...invitation };
  const texte = invitation['expire_le'];
  const ms = typeof texte === 'string' ? Date.parse(texte) : Number.NaN;
  return Number.isNaN(ms) ? { ...invitation } : { ...invitation, expire_le_ms: ms };
}

export function snapshotWifi(donnees: DonneesSnapshot): SnapshotWifi {
  const tables: Record<string, Enregistrement[]> = {};
  for (const table of tablesDonnees) {
    const lignes = (donnees.tables[table] ?? []).filter((e) => !e.est_formation);
    tables[table] = table === TABLE_MEMBRES ? lignes.map(sansRaisons) : lignes;
  }
  const suppressions = suppressionsEcarteesDepuis(donnees.suppressionsEcarteesStockees);
  const invitations = Array.isArray(donnees.invitationsStockees)
    ? donnees.invitationsStockees.filter(estObjet)
    : donnees.invitationsEnMemoire;
  const structure = estObjet(donnees.structureStockee)
    ? { ...donnees.structureParDefaut, ...donnees.structureStockee }
    : { ...donnees.structureParDefaut };
  return {
    app_nom: identiteApplication.nom,
    app_version: identiteApplication.version,
    identifiant_paquet: identiteApplication.identifiantPaquet,
    structure,
    comptes: donnees.comptes.map((compte) => compteAvecSuppressions(compte, suppressions)),
    invitations: invitations.map(avecEcheanceMs),
    tables,
    tombstones: [...donnees.tombstones],
    generation: donnees.generation,
  };
}

// `construireSnapshot`: the text handed to `demarrer_serveur_wifi` and `maj_snapshot_wifi`.
export function construireSnapshot(donnees: DonneesSnapshot): string {
  return JSON.stringify(snapshotWifi(donnees));
}
