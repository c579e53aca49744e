import type { DefinitionModule, ValeursChamps } from '../../core/modules/types';
import { formaterValeur } from '../../core/formatage/valeurs';
import { enTexte } from '../../core/formatage/texte';

// The record view's grid: every field in definition order, long values on a whole row, the
// others in pairs, and an item left without a partner spanning the row too.

const LONGUEUR_ITEM_PAIRE = 26;
const LONGUEUR_ID_TITRE = 8;

export interface ItemFiche {
  readonly cle: string;
  readonly texte: string;
  readonly pleineLargeur: boolean;
}

export function itemsFiche(module: DefinitionModule, enregistrement: ValeursChamps, devise: string): ItemFiche[] {
  const items = module.champs.map((champ) => {
    const texte = formaterValeur(champ, enregistrement[champ.cle], devise);
    return { cle: champ.cle, texte, large: champ.type === 'textarea' || texte.length > LONGUEUR_ITEM_PAIRE };
  });
  const resultat: ItemFiche[] = [];
  for (let i = 0; i < items.length; i += 1) {
    const item = items[i];
    if (!item) continue;
    const suivant = items[i + 1];
    if (item.large || !suivant || suivant.large) {
      resultat.push({ cle: item.cle, texte: item.texte, pleineLargeur: true });
      continue;
    }
    resultat.push({ cle: item.cle, texte: item.texte, pleineLargeur: false });
    resultat.push({ cle: suivant.cle, texte: suivant.texte, pleineLargeur: false });
    i += 1;
  }
  return resultat;
}

export function titreFiche(module: DefinitionModule, enregistrement: ValeursChamps): string {
  const premiere = module.colonnes[0];
  const valeur = premiere === undefined ? '' : enTexte(enregistrement[premiere]).trim();
  const nom = valeur === '' ? enTexte(enregistrement['id']).slice(0, LONGUEUR_ID_TITRE) : valeur;
  return `Fiche ${module.objetCentral} — ${nom}`;
}
