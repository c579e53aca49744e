// The countries the organisation may work from, in the order every choice list shows them. The
// currency written after amounts is the displayed one (`deviseAffichee`); the ISO code appears
// only in the letterhead's mentions.

export interface Pays {
  readonly nom: string;
  readonly code: string;
  readonly indicatif: string;
  readonly devise: string;
  readonly deviseAffichee: string;
}

export const CODE_PAYS_DEFAUT = 'CG';

export const pays: readonly Pays[] = [
  { nom: 'Cameroun', code: 'CM', indicatif: '+237', devise: 'XAF', deviseAffichee: 'FCFA' },
  { nom: 'République centrafricaine', code: 'CF', indicatif: '+236', devise: 'XAF', deviseAffichee: 'FCFA' },
  { nom: 'République du Congo', code: 'CG', indicatif: '+242', devise: 'XAF', deviseAffichee: 'FCFA' },
  { nom: 'Gabon', code: 'GA', indicatif: '+241', devise: 'XAF', deviseAffichee: 'FCFA' },
  { nom: 'Tchad', code: 'TD', indicatif: '+235', devise: 'XAF', deviseAffichee: 'FCFA' },
  { nom: 'Bénin', code: 'BJ', indicatif: '+229', devise: 'XOF', deviseAffichee: 'FCFA' },
  { nom: 'Burkina Faso', code: 'BF', indicatif: '+226', devise: 'XOF', deviseAffichee: 'FCFA' },
  { nom: "Côte d'Ivoire", code: 'CI', indicatif: '+225', devise: 'XOF', deviseAffichee: 'FCFA' },
  { nom: 'Mali', code: 'ML', indicatif: '+223', devise: 'XOF', deviseAffichee: 'FCFA' },
  { nom: 'Niger', code: 'NE', indicatif: '+227', devise: 'XOF', deviseAffichee: 'FCFA' },
  { nom: 'Sénégal', code: 'SN', indicatif: '+221', devise: 'XOF', deviseAffichee: 'FCFA' },
  { nom: 'Togo', code: 'TG', indicatif: '+228', devise: 'XOF', deviseAffichee: 'FCFA' },
  { nom: 'République démocratique du Congo', code: 'CD', indicatif: '+243', devise: 'CDF', deviseAffichee: 'CDF' },
];

const PAYS_DEFAUT = pays.find((entree) => entree.code === CODE_PAYS_DEFAUT) as Pays;

// An unknown code (an old or hand-edited structure) falls back to the default country.
export function paysParCode(code: string): Pays {
  return pays.find((entree) => entree.code === code) ?? PAYS_DEFAUT;
}

export function libellePays(entree: Pays): string {
  return `${entree.nom} (${entree.indicatif} — ${entree.deviseAffichee})`;
}

// The right-hand block of document letterheads for a country.
export function mentionsPays(entree: Pays): string {
  return `${entree.nom}\nDevise : ${entree.deviseAffichee} (${entree.devise})`;
}
