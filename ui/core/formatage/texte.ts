// Every formatter of this folder accepts whatever a record, a CSV file or a sync package may
// hold, so converting a value to text must itself never fail. Objects have no text of their own.
export function enTexte(valeur: unknown): string {
  if (typeof valeur === 'string') return valeur;
  if (typeof valeur === 'number' || typeof valeur === 'boolean' || typeof valeur === 'bigint') return String(valeur);
  return '';
}

// JavaScript's \b only knows ASCII letters, which would cut French words at their accents.
export function contientMot(texte: string, mot: string): boolean {
  return new RegExp(`(?<![\\p{L}\\p{N}])${mot}(?![\\p{L}\\p{N}])`, 'iu').test(texte);
}

export function contientUnDe(texte: string, fragments: readonly string[]): boolean {
  return fragments.some((fragment) => texte.includes(fragment));
}

export function commenceParUnDe(texte: string, debuts: readonly string[]): boolean {
  return debuts.some((debut) => texte.startsWith(debut));
}

export function majusculeInitiale(texte: string): string {
  return texte.charAt(0).toUpperCase() + texte.slice(1);
}

/** Long vocabularies are written as one line of words separated by spaces. */
export const listeMots = (mots: string): readonly string[] => mots.trim().split(/\s+/);

// A sentence set inside another (in parentheses, in a list after a colon) gives up its final
// period: the enclosing sentence ends once, with its own. An ellipsis, a question or an
// exclamation keeps its mark.
function sansPointFinal(phrase: string): string {
  return phrase.trimEnd().replace(/(?<!\.)\.$/u, '');
}

/** Sentences listed inside another one, " ; " between them. */
export const enumererPhrases = (phrases: readonly string[]): string => phrases.map(sansPointFinal).join(' ; ');

// A sentence ends with its period, unless it already ends with an ellipsis, a question or an
// exclamation.
const FIN_DE_PHRASE = /[.!?…]$/u;

/** Sentences one after the other, each ended once. */
export const enchainerPhrases = (phrases: readonly string[]): string =>
  phrases
    .map((phrase) => phrase.trim())
    .map((phrase) => (FIN_DE_PHRASE.test(phrase) ? phrase : `${phrase}.`))
    .join(' ');
