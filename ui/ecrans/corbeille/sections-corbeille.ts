// The bin as the screen lists it: one section per module, in the modules' order, each deleted
// record with its name, who deleted it and when.
import type { EntreeCorbeille } from '../../core/donnees/corbeille';
import { nomAffichage } from '../../core/formatage/nom-affichage';
import { listeModules } from '../../core/modules/liste-modules';

export interface LigneCorbeille {
  readonly entree: EntreeCorbeille;
  readonly nom: string;
  readonly suppression: string;
}

export interface SectionCorbeille {
  readonly table: string;
  readonly titre: string;
  readonly lignes: readonly LigneCorbeille[];
}

const deuxChiffres = (n: number) => String(n).padStart(2, '0');

// "JJ/MM/AAAA à HH:MM", in the device's local time.
export function momentSuppression(iso: string): string {
  const moment = new Date(iso);
  if (Number.isNaN(moment.getTime())) return iso;
  const jour = `${deuxChiffres(moment.getDate())}/${deuxChiffres(moment.getMonth() + 1)}/${String(moment.getFullYear())}`;
  return `${jour} à ${deuxChiffres(moment.getHours())}:${deuxChiffres(moment.getMinutes())}`;
}

export function sectionsCorbeille(entrees: readonly EntreeCorbeille[]): SectionCorbeille[] {
  return listeModules
    .map((module) => ({
      table: module.table,
      titre: module.nom,
      lignes: entrees
        .filter((entree) => entree.table === module.table)
        .map((entree) => ({
          entree,
          nom: nomAffichage(entree.enregistrement) || entree.id,
          suppression: `Supprimée le ${momentSuppression(entree.supprime_le)} par ${entree.supprime_par}`,
        })),
    }))
    .filter((section) => section.lignes.length > 0);
}
