// The CSV files of a module: what a spreadsheet opens directly (UTF-8 with its byte order mark,
// ";" between cells, CR LF between lines) and what comes back from one.

export const MARQUE_ORDRE_OCTETS = '\uFEFF';
export const SEPARATEUR_EXPORT = ';';
export const FIN_LIGNE_EXPORT = '\r\n';
export const TYPE_MIME_CSV = 'text/csv;charset=utf-8';
export const ACCEPTE_CSV = '.csv,text/csv';

// A spreadsheet runs a cell that starts with one of these as a formula. Such a text is written
// behind an apostrophe, which the import takes off again. A text that already starts with
// apostrophes before one of them gets one more, so that taking one off always gives it back.
const DEBUT_FORMULE = /^'*[=+\-@\t\r]/;

export function protegerFormule(texte: string): string {
  return DEBUT_FORMULE.test(texte) ? `'${texte}` : texte;
}

export function retirerProtection(texte: string): string {
  return texte.startsWith("'") && DEBUT_FORMULE.test(texte.slice(1)) ? texte.slice(1) : texte;
}
