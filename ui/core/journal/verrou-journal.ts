// Serialises the journal's appends within the page. The interface is single-threaded but its
// writers (record form, imports, the two-second pull of remote changes) interleave at every
// storage call; holding this lock from reading the chain's head to committing the new entry is
// what keeps two of them from chaining to the same predecessor.

let precedent: Promise<unknown> = Promise.resolve();

// Runs `operation` once every operation queued before it has settled. Not re-entrant: code
// holding the lock must not ask for it again.
export function avecVerrouJournal<T>(operation: () => Promise<T>): Promise<T> {
  const resultat = precedent.then(operation, operation);
  precedent = resultat.catch(() => undefined);
  return resultat;
}
