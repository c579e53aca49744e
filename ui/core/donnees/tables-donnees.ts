// The tables of records: the five modules' and the troupe's members. They share the record model
// (metadata, `enregistrer`, journal, tombstones), so backups, sync packages, snapshots and the
// server's accepted changes carry all of them; only module tables have lists, forms and documents.
import contrats from '../../../config/contrats.json' with { type: 'json' };
import { listeModules } from '../modules/liste-modules';
import type { NomTableModule } from '../modules/types';

function tableAnnexe(id: string): NomTableModule {
  const annexe = contrats.tablesAnnexes.find((t) => t.id === id);
  if (!annexe) throw new Error(`La table « ${id} » manque dans config/contrats.json.`);
  return annexe.table as NomTableModule;
}

export const TABLE_MEMBRES = tableAnnexe('troupe');

export const tablesDonnees: readonly NomTableModule[] = [...listeModules.map((module) => module.table), TABLE_MEMBRES];

// Turns outside text (a mutation from another device, a backup's key) into a table of records.
export function tableDonnees(texte: string): NomTableModule | undefined {
  return tablesDonnees.find((table) => table === texte);
}
