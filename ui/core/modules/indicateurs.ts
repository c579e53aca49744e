// The building blocks of the modules' indicator formulas and computed fields.
import { lireNombreAffiche } from '../formatage/nombres';
import type { DefinitionIndicateur, ValeursChamps } from './types';

// No status list offers it: it only arrives with data imported from elsewhere, and such records
// must not inflate the money figures.
export const STATUT_ANNULEE = 'Annulée';

// Read the way lists and record views read a value, so that "2 500" (imported, or written by an
// older version) counts as the 2 500 FCFA it shows. Missing, empty or non-numeric values count as 0,
// so that one bad imported cell cannot turn a whole total into NaN.
export function enNombre(valeur: unknown): number {
  if (typeof valeur !== 'number' && typeof valeur !== 'string') return 0;
  const nombre = lireNombreAffiche(valeur);
  return Number.isFinite(nombre) ? nombre : 0;
}

export function sommeMontants(libelle: string, cle: string): DefinitionIndicateur {
  return {
    libelle,
    estMontant: true,
    formule: (enregistrements) =>
      enregistrements.reduce(
        (total, enregistrement) =>
          enregistrement['statut'] === STATUT_ANNULEE ? total : total + enNombre(enregistrement[cle]),
        0,
      ),
  };
}

export function compterStatut(libelle: string, statut: string): DefinitionIndicateur {
  return {
    libelle,
    estMontant: false,
    formule: (enregistrements) =>
      enregistrements.filter((enregistrement) => enregistrement['statut'] === statut).length,
  };
}

export function compterTout(libelle: string): DefinitionIndicateur {
  return { libelle, estMontant: false, formule: (enregistrements) => enregistrements.length };
}

// Balance still due on a contract: an overpayment gives 0, never a negative balance.
export function soldeRestant(valeurs: ValeursChamps): number {
  return Math.max(0, enNombre(valeurs['montant_attendu']) - enNombre(valeurs['montant_verse']));
}
