import { dateDuJour } from '../../core/formatage/dates';
import type { DefinitionModule, IdModule, ValeursChamps } from '../../core/modules/types';
import { FIN_LIGNE_EXPORT, MARQUE_ORDRE_OCTETS, protegerFormule, SEPARATEUR_EXPORT } from './format-csv';

// Writing a module's records as CSV: stored values as they are, one line per record.

const A_ENTOURER = /[;"\r\n]/;

// Numbers in plain digits with "." as decimal point, flags as "true"/"false", texts protected
// from being run as formulas; what has no text of its own (absent, object) is an empty cell.
export function celluleCsv(valeur: unknown): string {
  let texte: string;
  if (typeof valeur === 'string') texte = protegerFormule(valeur);
  else if (typeof valeur === 'number') texte = Number.isFinite(valeur) ? String(valeur) : '';
  else if (typeof valeur === 'boolean') texte = valeur ? 'true' : 'false';
  else texte = '';
  return A_ENTOURER.test(texte) ? `"${texte.replaceAll('"', '""')}"` : texte;
}

export function texteCsv(module: DefinitionModule, enregistrements: readonly ValeursChamps[]): string {
  const ligne = (cellules: readonly unknown[]) => cellules.map(celluleCsv).join(SEPARATEUR_EXPORT);
  const lignes = [
    ligne(module.champs.map((champ) => champ.libelle)),
    ...enregistrements.map((enregistrement) => ligne(module.champs.map((champ) => enregistrement[champ.cle]))),
  ];
  return MARQUE_ORDRE_OCTETS + lignes.join(FIN_LIGNE_EXPORT);
}

// "module1-01-12-2026.csv": the module and today's date, with dashes that every file system takes.
export function nomFichierCsv(moduleId: IdModule, maintenant: Date = new Date()): string {
  return `${moduleId}-${dateDuJour(maintenant).replaceAll('/', '-')}.csv`;
}
