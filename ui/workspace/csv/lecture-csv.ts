import { MARQUE_ORDRE_OCTETS } from './format-csv';

// Reading a CSV file into rows of cells. The rules are few and exact, so the reader is our own:
// a double quote opens a quoted part wherever it stands, two double quotes inside one give one,
// line breaks inside quotes belong to the cell; outside quotes the separator ends a cell and a
// line break (LF or CR LF) ends the row.

export type Separateur = ';' | ',';

export interface TableauCsv {
  readonly separateur: Separateur;
  readonly lignes: readonly (readonly string[])[];
}

/** The file's text, or undefined when its bytes are not UTF-8 (a spreadsheet's Windows-1252 export). */
export function decoderCsv(octets: BufferSource): string | undefined {
  let texte: string;
  try {
    texte = new TextDecoder('utf-8', { fatal: true, ignoreBOM: true }).decode(octets);
  } catch {
    return undefined;
  }
  return texte.startsWith(MARQUE_ORDRE_OCTETS) ? texte.slice(MARQUE_ORDRE_OCTETS.length) : texte;
}

// Cuts the text into the raw text of each row. A quote switches in or out of a quoted part (two
// in a row switch back, which keeps the state), so only line breaks outside quotes end a row.
function lignesBrutes(texte: string): string[] {
  const lignes: string[] = [];
  let debut = 0;
  let entreGuillemets = false;
  for (let i = 0; i < texte.length; i++) {
    const c = texte[i];
    if (c === '"') entreGuillemets = !entreGuillemets;
    else if (c === '\n' && !entreGuillemets) {
      const fin = i > debut && texte[i - 1] === '\r' ? i - 1 : i;
      lignes.push(texte.slice(debut, fin));
      debut = i + 1;
    }
  }
  lignes.push(texte.slice(debut));
  return lignes;
}

function cellules(ligne: string, separateur: Separateur): string[] {
  const resultat: string[] = [];
  let cellule = '';
  let entreGuillemets = false;
  for (let i = 0; i < ligne.length; i++) {
    const c = ligne[i] ?? '';
    if (entreGuillemets) {
      if (c !== '"') cellule += c;
      else if (ligne[i + 1] === '"') {
        cellule += '"';
        i++;
      } else entreGuillemets = false;
    } else if (c === '"') entreGuillemets = true;
    else if (c === separateur) {
      resultat.push(cellule.trim());
      cellule = '';
    } else cellule += c;
  }
  resultat.push(cellule.trim());
  return resultat;
}

// Blank rows are dropped, and so are rows made of empty cells only (";;;" left by a spreadsheet
// under its data): neither holds anything to import.
export function lireCsv(texte: string): TableauCsv {
  const brutes = lignesBrutes(texte).filter((ligne) => ligne.trim() !== '');
  const separateur: Separateur = brutes[0]?.includes(';') === true ? ';' : ',';
  const lignes = brutes.map((ligne) => cellules(ligne, separateur)).filter((ligne) => ligne.some((c) => c !== ''));
  return { separateur, lignes };
}
