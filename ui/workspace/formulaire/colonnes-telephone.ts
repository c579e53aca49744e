import type { DefinitionChamp } from '../../core/modules/types';
import { presentationChamp } from './presentation';

// Phone-width forms: short fields pair up in halves, and three related figures (shares,
// percentages, categories, or simply three numbers of one type) share a row in thirds.

export type ColonneTelephone = 'full' | 'half' | 'third';

const TAILLE_TRIO = 3;
const CLES_CATEGORIES = ['cat_a', 'cat_b', 'cat_c'];

function formentUnTrio(trio: readonly DefinitionChamp[]): boolean {
  const cles = trio.map((champ) => champ.cle.toLowerCase());
  const jointes = cles.join('');
  return (
    cles.every((cle) => cle.includes('pct') || cle.includes('pourcent')) ||
    cles.every((cle) => cle.startsWith('part_')) ||
    CLES_CATEGORIES.some((categorie) => jointes.includes(categorie)) ||
    trio.every((champ) => champ.type === trio[0]?.type)
  );
}

export function colonnesFormulaireTelephone(
  champs: readonly DefinitionChamp[],
  devise: string,
): Record<string, ColonneTelephone> {
  const presentations = champs.map((champ) => presentationChamp(champ, devise));
  const colonnes: Record<string, ColonneTelephone> = {};
  let enAttente: string | undefined;
  for (let i = 0; i < champs.length; i += 1) {
    const champ = champs[i];
    if (!champ) continue;
    const trio = champs.slice(i, i + TAILLE_TRIO);
    const tiers = presentations.slice(i, i + TAILLE_TRIO).every((p) => p.compatibleTiersColonne);
    if (enAttente === undefined && trio.length === TAILLE_TRIO && tiers && formentUnTrio(trio)) {
      for (const membre of trio) colonnes[membre.cle] = 'third';
      i += TAILLE_TRIO - 1;
      continue;
    }
    if (presentations[i]?.compatibleDemiColonne === true) {
      if (enAttente === undefined) enAttente = champ.cle;
      else {
        colonnes[enAttente] = 'half';
        colonnes[champ.cle] = 'half';
        enAttente = undefined;
      }
      continue;
    }
    if (enAttente !== undefined) colonnes[enAttente] = 'full';
    enAttente = undefined;
    colonnes[champ.cle] = 'full';
  }
  if (enAttente !== undefined) colonnes[enAttente] = 'full';
  return colonnes;
}
