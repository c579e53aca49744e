import { ecrireJson, estObjet, lireJson, retirerCle, type StockageCles } from '../stockage/stockage-local';

// The unsaved content of a new record's form, one per module and mode, kept across restarts
// until a new record of that module and mode is saved.

export type Brouillon = Readonly<Record<string, unknown>>;

export const cleBrouillon = (moduleId: string, modeFormation: boolean) =>
  `korvel-draft-${moduleId}-${modeFormation ? 'form' : 'op'}`;

export function lireBrouillon(moduleId: string, modeFormation: boolean, stockage?: StockageCles): Brouillon {
  const brouillon = lireJson(cleBrouillon(moduleId, modeFormation), stockage);
  return estObjet(brouillon) ? brouillon : {};
}

export function ecrireBrouillon(
  moduleId: string,
  modeFormation: boolean,
  valeurs: Brouillon,
  stockage?: StockageCles,
): void {
  ecrireJson(cleBrouillon(moduleId, modeFormation), valeurs, stockage);
}

export function retirerBrouillon(moduleId: string, modeFormation: boolean, stockage?: StockageCles): void {
  retirerCle(cleBrouillon(moduleId, modeFormation), stockage);
}
