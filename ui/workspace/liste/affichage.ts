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

interface TriMemorise {
  readonly module: DefinitionModule;
  readonly tri: EtatTri;
  readonly tries: readonly ValeursChamps[];
}

// Sorting thousands of records is the costly part of a keystroke in the search field, and typing
// does not change the order: the last sort of each loaded list is kept (loaded lists are replaced,
// never changed in place), and the filters then keep its order. The sort is stable, so filtering
// the sorted list gives exactly the sorted filtered list.
const triesParListe = new WeakMap<readonly ValeursChamps[], TriMemorise>();

function enregistrementsTries<T extends ValeursChamps>(
  module: DefinitionModule,
  enregistrements: readonly T[],
  tri: EtatTri,
): readonly T[] {
  const colonne = tri.colonne;
  if (colonne === undefined) return enregistrements;
  const memorise = triesParListe.get(enregistrements);
  if (memorise?.module === module && memorise.tri.colonne === colonne && memorise.tri.sens === tri.sens)
    return memorise.tries as readonly T[];
  const tries = trierEnregistrements(enregistrements, champParCle(module, colonne), colonne, tri.sens);
  triesParListe.set(enregistrements, { module, tri, tries });
  return tries;
}

// The records the list shows: sorted (loading order without a sort column), then status filter
// and search.
export function enregistrementsAffiches<T extends ValeursChamps>(
  module: DefinitionModule,
  enregistrements: readonly T[],
  { recherche, filtre, tri }: CriteresListe,
): T[] {
  const statut = champStatut(module);
  const rechercheNormalisee = normaliserRecherche(recherche);
  return enregistrementsTries(module, enregistrements, tri).filter(
    (enregistrement) =>
      (!statut || filtre === FILTRE_TOUS || enTexte(enregistrement[statut.cle]) === filtre) &&
      correspondRecherche(enregistrement, rechercheNormalisee),
  );
}
