import type { DefinitionModule, ValeursChamps } from '../../core/modules/types';
import { champParCle, champStatut } from '../../core/modules/liste-modules';
import { enTexte } from '../../core/formatage/texte';
import { correspondRecherche, normaliserRecherche } from './recherche';
import { trierEnregistrements, type EtatTri } from './tri';

export const FILTRE_TOUS = 'TOUS';

export interface CriteresListe {
  readonly recherche: string;
  readonly filtre: string;
  readonly tri: EtatTri;
}

// The records the list shows: status filter, then search, then sort (loading order without one).
export function enregistrementsAffiches<T extends ValeursChamps>(
  module: DefinitionModule,
  enregistrements: readonly T[],
  { recherche, filtre, tri }: CriteresListe,
): T[] {
  const statut = champStatut(module);
  const rechercheNormalisee = normaliserRecherche(recherche);
  const retenus = enregistrements.filter(
    (enregistrement) =>
      (!statut || filtre === FILTRE_TOUS || enTexte(enregistrement[statut.cle]) === filtre) &&
      correspondRecherche(enregistrement, rechercheNormalisee),
  );
  if (tri.colonne === undefined) return retenus;
  return trierEnregistrements(retenus, champParCle(module, tri.colonne), tri.colonne, tri.sens);
}
