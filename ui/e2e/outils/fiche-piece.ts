// A creation record as module 1 stores it, for journeys that write records straight into the
// database: the fields every such record needs, then what the journey sets.
export function fichePiece(champs: Record<string, unknown> & { id: string }): Record<string, unknown> {
  return {
    auteur_dramaturge: 'Compagnie des Essais',
    genre_dramatique: 'Comédie',
    duree_minutes: 60,
    nb_artistes: 4,
    budget_montage: 1000,
    statut: 'Au répertoire',
    observations: '',
    version_enregistrement: 1,
    est_exemple: false,
    est_formation: false,
    ...champs,
  };
}
