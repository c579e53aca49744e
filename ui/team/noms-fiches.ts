// How the team's notices name a record and the module it belongs to: by the name messages give it
// elsewhere (its reference, a member's name), by its id only when it has none.
import { TABLE_MEMBRES } from '../core/donnees/tables-donnees';
import { enTexte } from '../core/formatage/texte';
import { nomAffichage } from '../core/formatage/nom-affichage';
import { moduleParTable } from '../core/modules/liste-modules';
import { lireMembre } from '../core/troupe/membres';

export function libelleTable(table: string): string {
  return moduleParTable(table)?.nom ?? (table === TABLE_MEMBRES ? 'Troupe' : table);
}

export function nomEnregistrement(table: string, enregistrement: Readonly<Record<string, unknown>>): string {
  return (
    (table === TABLE_MEMBRES ? lireMembre(enregistrement).nom : nomAffichage(enregistrement)) ||
    enTexte(enregistrement['id'])
  );
}
