// The text of a caught failure: an Error's message, or whatever was thrown, as text.
export const texteErreur = (erreur: unknown): string => (erreur instanceof Error ? erreur.message : String(erreur));
