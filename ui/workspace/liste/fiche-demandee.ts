import type { IdModule } from '../../core/modules/types';

// A record another screen asked to see (the agenda): the module screen opens on its record view
// instead of its list, once. The request is taken by the next opening of that module only.

let demande: { readonly moduleId: IdModule; readonly id: string } | undefined;

export function demanderFiche(moduleId: IdModule, id: string): void {
  demande = { moduleId, id };
}

export function prendreFicheDemandee(moduleId: IdModule): string | undefined {
  const id = demande?.moduleId === moduleId ? demande.id : undefined;
  demande = undefined;
  return id;
}
