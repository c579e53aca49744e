// The notice that stored data changed, for whoever must follow it (the local network server's
// copy, above all). Writers in the lower layers only announce; the shell decides who listens,
// so that the core never depends on the team work.

export type NatureChangement = 'enregistrements' | 'structure' | 'comptes';

type Ecouteur = (nature: NatureChangement) => void;

const ecouteurs = new Set<Ecouteur>();

export function signalerChangement(nature: NatureChangement): void {
  for (const ecouteur of ecouteurs) ecouteur(nature);
}

/** Returns the function that stops listening. */
export function ecouterChangements(ecouteur: Ecouteur): () => void {
  ecouteurs.add(ecouteur);
  return () => {
    ecouteurs.delete(ecouteur);
  };
}
