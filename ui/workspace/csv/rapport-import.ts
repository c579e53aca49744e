// What the form would refuse in a CSV file, cell by cell, told before anything is stored: an
// impossible date, text in a number column, a status or choice the module does not know, a
// negative amount or whole number. The user then imports anyway or cancels.
import { validerDate } from '../../core/formatage/dates';
import type { DefinitionChamp } from '../../core/modules/types';
import { retirerProtection } from './format-csv';

export interface AnomalieImport {
  /** The file's line, heads being line 1. */
  readonly ligne: number;
  readonly colonne: string;
  readonly valeur: string;
  readonly motif: string;
}

const TYPES_NOMBRE = new Set(['entier', 'decimal', 'montant']);
const NOMBRE = /^[+-]?(\d+\.?\d*|\.\d+)(e[+-]?\d+)?$/iu;

function motif(champ: DefinitionChamp, valeur: string): string | undefined {
  if (valeur === '') return undefined;
  if (champ.type === 'date') {
    const controle = validerDate(valeur);
    return controle.valide ? undefined : controle.erreur;
  }
  if (TYPES_NOMBRE.has(champ.type)) {
    const texte = valeur.replace(/\s/gu, '').replace(',', '.');
    if (!NOMBRE.test(texte)) return 'Texte dans une colonne de nombres : la valeur 0 serait enregistrée.';
    if (champ.type !== 'decimal' && Number(texte) < 0) return 'Valeur négative, que le formulaire refuse.';
    return undefined;
  }
  if ((champ.type === 'statut' || champ.type === 'select') && champ.options && !champ.options.includes(valeur)) {
    return `Valeur inconnue de la liste (${champ.options.join(', ')}).`;
  }
  return undefined;
}

export function anomaliesImport(
  champs: readonly (DefinitionChamp | undefined)[],
  lignes: readonly (readonly string[])[],
): AnomalieImport[] {
  const anomalies: AnomalieImport[] = [];
  lignes.forEach((cellules, rang) => {
    champs.forEach((champ, colonne) => {
      const cellule = cellules[colonne];
      if (!champ || cellule === undefined || champ.type === 'calcule') return;
      const valeur = retirerProtection(cellule);
      const raison = motif(champ, valeur);
      if (raison !== undefined) anomalies.push({ ligne: rang + 2, colonne: champ.libelle, valeur, motif: raison });
    });
  });
  return anomalies;
}
