// The conflicts waiting for the user, oldest first. A package's conflict left unresolved comes back
// with the next import of the same file; a phone's is kept in the database until resolved.
import { oublierConflitGarde } from './conflits-gardes';
import type { ConflitSync } from './fusion';

export interface FileConflits {
  readonly ajouter: (conflits: readonly ConflitSync[]) => void;
  readonly retirerPremier: () => void;
  readonly vider: () => void;
  readonly liste: () => readonly ConflitSync[];
  readonly abonner: (ecouteur: (liste: readonly ConflitSync[]) => void) => () => void;
}

export function creerFileConflits(): FileConflits {
  let liste: readonly ConflitSync[] = [];
  const ecouteurs = new Set<(liste: readonly ConflitSync[]) => void>();
  const changer = (nouvelle: readonly ConflitSync[]) => {
    liste = nouvelle;
    for (const ecouteur of ecouteurs) ecouteur(liste);
  };
  return {
    ajouter: (conflits) => {
      if (conflits.length > 0) changer([...liste, ...conflits]);
    },
    retirerPremier: () => {
      // Only a person's choice removes the first one ("Reporter" empties the queue instead).
      const resolu = liste[0];
      changer(liste.slice(1));
      // A failure leaves the kept copy: the conflict is asked again at the next start, never lost.
      if (resolu) void oublierConflitGarde(resolu).catch(() => undefined);
    },
    vider: () => {
      if (liste.length > 0) changer([]);
    },
    liste: () => liste,
    abonner: (ecouteur) => {
      ecouteurs.add(ecouteur);
      return () => ecouteurs.delete(ecouteur);
    },
  };
}

// The one queue of this page, shared by the package import, the network client and the window.
export const fileConflits = creerFileConflits();
