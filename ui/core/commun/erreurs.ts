// The text of a failure, whatever was thrown or rejected: the host rejects with its French
// sentence as a string, the page's own failures are Errors carrying theirs.
export function texteErreur(erreur: unknown): string {
  if (typeof erreur === 'string') return erreur;
  if (erreur instanceof Error) return erreur.message;
  return String(erreur);
}
