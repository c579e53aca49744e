// The bin as the screen lists it: one section per module, in the modules' order, each deleted
// record with its name, who deleted it and when.
import type { EntreeCorbeille } from '../../core/donnees/corbeille';
import { listeModules } from '../../core/modules/liste-modules';
import type { DefinitionModule } from '../../core/modules/types';

// Names as the list shows them first: its first two columns ("P-001 — Le Griot du Fleuve").
const COLONNES_NOM = 2;

function nomFiche(module: DefinitionModule, entree: EntreeCorbeille): string {
  const valeurs = entree.enregistrement as Readonly<Record<string, unknown>>;
  const parties = module.colonnes
    .slice(0, COLONNES_NOM)
    .map((cle) => valeurs[cle])
    .filter((v): v is string | number => (typeof v === 'string' && v.trim() !== '') || typeof v === 'number')
    .map(String);
  return parties.length > 0 ? parties.join(' — ') : entree.id;
}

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
          nom: nomFiche(module, entree),
          suppression: `Supprimée le ${momentSuppression(entree.supprime_le)} par ${entree.supprime_par}`,
        })),
    }))
    .filter((section) => section.lignes.length > 0);
}
