// The orientation each kind of document was last printed in, remembered across sessions.
import { CLE_ORIENTATION_DOCUMENTS } from '../core/donnees/cles-stockage';
import { estObjet } from '../core/commun/objets';
import { ecrireJson, lireJson, retirerCle, stockageParDefaut } from '../core/donnees/stockage-local';
import type { Orientation, TypeDocument } from './definition';
import { estOrientation, orientationRecommandee } from './pages';

export interface OrientationsMemorisees {
  readonly fiche: Orientation;
  readonly liste: Orientation;
  readonly vierge: Orientation;
  readonly contrat: Orientation;
  /** The orientation last chosen, whatever the kind of document. */
  readonly derniere: Orientation;
}

export const orientationsParDefaut = (): OrientationsMemorisees => ({
  fiche: orientationRecommandee('fiche'),
  liste: orientationRecommandee('liste'),
  vierge: orientationRecommandee('vierge'),
  contrat: orientationRecommandee('contrat'),
  derniere: 'portrait',
});

export function orientationsMemorisees(stockage = stockageParDefaut()): OrientationsMemorisees {
  const lu = lireJson(CLE_ORIENTATION_DOCUMENTS, stockage);
  const defauts = orientationsParDefaut();
  if (!estObjet(lu)) return defauts;
  const garder = (membre: keyof OrientationsMemorisees): Orientation => {
    const valeur = lu[membre];
    return estOrientation(valeur) ? valeur : defauts[membre];
  };
  return {
    fiche: garder('fiche'),
    liste: garder('liste'),
    vierge: garder('vierge'),
    contrat: garder('contrat'),
    derniere: garder('derniere'),
  };
}

export const orientationMemorisee = (type: TypeDocument, stockage = stockageParDefaut()): Orientation =>
  orientationsMemorisees(stockage)[type];

export function memoriserOrientation(
  type: TypeDocument,
  orientation: Orientation,
  stockage = stockageParDefaut(),
): OrientationsMemorisees {
  const propre = estOrientation(orientation) ? orientation : orientationRecommandee(type);
  const nouvelles = { ...orientationsMemorisees(stockage), [type]: propre, derniere: propre };
  ecrireJson(CLE_ORIENTATION_DOCUMENTS, nouvelles, stockage);
  return nouvelles;
}

export function retablirOrientations(stockage = stockageParDefaut()): OrientationsMemorisees {
  retirerCle(CLE_ORIENTATION_DOCUMENTS, stockage);
  return orientationsParDefaut();
}

/** The remembered orientations as the settings screen reads and changes them. */
export const preferencesOrientation = {
  lire: (): OrientationsMemorisees => orientationsMemorisees(),
  memoriser: (type: 'fiche' | 'liste' | 'vierge', orientation: Orientation): void => {
    memoriserOrientation(type, orientation);
  },
  retablir: (): void => {
    retablirOrientations();
  },
};
