// The bookkeeping fields of a freshly created record, for the bare anchors that put records on
// disk without the save path they are measured against.
export function ficheNeuve<V extends object>(valeurs: V, maintenant: string, id: string = crypto.randomUUID()) {
  return {
    ...valeurs,
    id,
    op_uuid: crypto.randomUUID(),
    version_enregistrement: 1,
    cree_le: maintenant,
    modifie_le: maintenant,
    est_exemple: false,
    est_formation: false,
  };
}
