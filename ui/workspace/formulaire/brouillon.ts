import { cleBrouillonFormulaire } from '../../core/donnees/cles-stockage';
import type { IdModule } from '../../core/modules/types';
import { estObjet } from '../../core/commun/objets';
import { ecrireJson, lireJson, retirerCle, type StockageCles } from '../../core/donnees/stockage-local';

// The unsaved content of a new record's form, one per module and mode, kept across restarts
// until a new record of that module and mode is saved.

export type Brouillon = Readonly<Record<string, unknown>>;

export function lireBrouillon(moduleId: IdModule, formation: boolean, stockage?: StockageCles): Brouillon {
  const brouillon = lireJson(cleBrouillonFormulaire(moduleId, formation), stockage);
  return estObjet(brouillon) ? brouillon : {};
}

export function ecrireBrouillon(
  moduleId: IdModule,
  formation: boolean,
  valeurs: Brouillon,
  stockage?: StockageCles,
): void {
  ecrireJson(cleBrouillonFormulaire(moduleId, formation), valeurs, stockage);
}

export function retirerBrouillon(moduleId: IdModule, formation: boolean, stockage?: StockageCles): void {
  retirerCle(cleBrouillonFormulaire(moduleId, formation), stockage);
}
