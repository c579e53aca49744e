import type { DefinitionChamp } from '../../core/modules/types';
import { enTexte } from '../../core/formatage/texte';
import { normaliserRecherche } from './recherche';

// Short heads and short statuses for the three-column phone list, where a column is a few
// characters wide. Every comparison ignores case and accents.

const LONGUEUR_COURTE_MAX = 12;
const MOT_EN_TETE_MIN = 3;
const MOT_STATUT_MIN = 4;

type Regle = readonly [resultat: string, test: (texte: string) => boolean];

// The rules' own words are normalised once, not at every test: a status is shortened in every
// row of the list at every render.
const commencePar = (...debuts: string[]) => {
  const normalises = debuts.map(normaliserRecherche);
  return (texte: string) => normalises.some((debut) => texte.startsWith(debut));
};
const contient = (...fragments: string[]) => {
  const normalises = fragments.map(normaliserRecherche);
  return (texte: string) => normalises.some((fragment) => texte.includes(fragment));
};

const REGLES_EN_TETE: readonly Regle[] = [
  ['Statut', commencePar('statut')],
  ['Véhicule', commencePar('immatriculation')],
  ['Réf.', commencePar('numéro', 'n°', 'référence', 'réf.')],
  ['Cat.', commencePar('catégorie')],
  ['Conducteur', commencePar('conducteur')],
  ['Date', commencePar('date')],
  ['Versé', commencePar('montant réellement versé', 'versé')],
  ['Attendu', commencePar('montant attendu', 'attendu')],
  ['Arriéré', (texte) => commencePar('reste à verser')(texte) || contient('arriér')(texte)],
  ['Solde', commencePar('solde')],
  ['Coût', commencePar('coût total', 'coût')],
  ['Montant', commencePar('montant', 'total')],
  ['Prix', commencePar('prix', 'valeur')],
];

const REGLES_STATUT: readonly Regle[] = [
  ['Conforme', contient('conforme', 'en règle')],
  ['Acquisition', contient('acquisition')],
  ['Partiel', contient('partiel')],
  ['Réparation', contient('réparation', 'garage', 'immobilis', 'maintenance')],
  ['Déclaré', contient('déclaré', 'signalé')],
  ['Versée', contient('versée', 'contribution vers')],
  ['Versé', contient('versé', 'encaissé', 'soldé')],
  ['Clos', contient('clos', 'clôturé', 'archivé', 'résolu', 'terminé')],
  ['Actif', contient('en service', 'actif', 'active', 'exploitation')],
  ['En attente', contient('attente', 'à valider', 'à prévoir')],
  ['En cours', contient('en cours', 'suivi')],
  ['Retard', contient('retard', 'impayé', 'arriéré', 'échu')],
  ['Annulé', contient('annulé', 'rejeté', 'suspendu', 'résilié')],
  ['Payé', contient('payé', 'réglé')],
  ['Validé', contient('validé', 'confirmé', 'approuvé')],
];

const SANS_PARENTHESES = /\([^)]*\)/g;
const PONCTUATION_FINALE = /[,;:]+$/;

function abreger(texte: string, regles: readonly Regle[], separateurs: RegExp, motMin: number): string {
  const normalise = normaliserRecherche(texte);
  const regle = regles.find(([, test]) => test(normalise));
  if (regle) return regle[0];
  if (texte.length <= LONGUEUR_COURTE_MAX) return texte;
  const premierMot = (texte.split(separateurs)[0] ?? '').replace(PONCTUATION_FINALE, '');
  const longueur = premierMot.length;
  return longueur >= motMin && longueur <= LONGUEUR_COURTE_MAX ? premierMot : texte;
}

export function enTeteCourt(champ: Pick<DefinitionChamp, 'libelle' | 'type'>): string {
  const libelle = enTexte(champ.libelle).replace(SANS_PARENTHESES, '').replace(/\s+/g, ' ').trim();
  if (champ.type === 'statut') return 'Statut';
  return abreger(libelle, REGLES_EN_TETE, /\s+/, MOT_EN_TETE_MIN);
}

export function statutCourt(statut: unknown): string {
  const texte = enTexte(statut).trim();
  if (texte === '') return '—';
  return abreger(texte, REGLES_STATUT, /[\s/-]+/, MOT_STATUT_MIN);
}
