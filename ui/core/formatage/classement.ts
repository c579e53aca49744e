import { retenirParTexte } from '../commun/retenir';
import { commenceParUnDe, contientMot, contientUnDe, enTexte, listeMots } from './texte';

// A field definition gives a type and nothing else about presentation: whether a number is an
// amount, a mileage or a percentage is read from its key and label by the vocabularies below.

const CLES_NON_MONETAIRES = listeMots(
  'pct pourcent taux nb_ nombre_ quantite qte duree mois jour heure age note score km kilometr annee',
);
const CLES_MONETAIRES = listeMots(`montant solde total verse attendu arriere avance cout prix valeur recette charge
  benefice marge reste acompte tarif frais cotisation offrande dime loyer salaire caution plafond contrib
  part_proprietaire part_conducteur part_chauffeur part_controleur penalite amende`);
const TYPES_CHIFFRES = listeMots('calcule entier decimal');

// Lists ask these for every cell of every rendered row, and the answer depends on the column only:
// each pair of key and type is read against the vocabularies once.
const SEPARATEUR = '\u0000';

function retenirParColonne<R>(lire: (cle: string, type: string) => R): (cle: unknown, type: unknown) => R {
  const retenu = retenirParTexte((paire) => {
    const rang = paire.lastIndexOf(SEPARATEUR);
    return lire(paire.slice(0, rang), paire.slice(rang + 1));
  });
  return (cle, type) => retenu(`${enTexte(cle)}${SEPARATEUR}${enTexte(type)}`);
}

export const champMonetaire = retenirParColonne((cle, type): boolean => {
  if (type === 'montant') return true;
  const minuscule = cle.toLowerCase();
  if (contientUnDe(minuscule, CLES_NON_MONETAIRES)) return false;
  return TYPES_CHIFFRES.includes(type) && contientUnDe(minuscule, CLES_MONETAIRES);
});

const CLES_PRIX_KILOMETRIQUE = listeMots('tarif prix cout montant');

export function champKilometrage(cle: unknown, libelle: unknown): boolean {
  const minuscule = enTexte(cle).toLowerCase();
  const kilometrique = [minuscule, enTexte(libelle).toLowerCase()].some(
    (texte) => texte.includes('kilometr') || contientMot(texte, 'km'),
  );
  return kilometrique && !contientUnDe(minuscule, CLES_PRIX_KILOMETRIQUE);
}

export function champPourcentage(cle: unknown, libelle: unknown, type: unknown): boolean {
  if (type !== 'entier' && type !== 'decimal') return false;
  const minuscule = enTexte(cle).toLowerCase();
  if (minuscule.includes('montant')) return false;
  const libelleNet = enTexte(libelle).trim().toLowerCase();
  const parMot = [minuscule, libelleNet].some(
    (texte) => texte.includes('_pct') || contientMot(texte, 'pct') || texte.includes('pourcent'),
  );
  return parMot || libelleNet.endsWith('()') || libelleNet.endsWith('(%)');
}

export type Alignement = 'left' | 'center' | 'right';

const TYPES_NUMERIQUES = listeMots('montant decimal entier');
const CLES_CALCULEES_NUMERIQUES = listeMots(`total reste valeur montant cout recette solde net brut prix part ecart
  arriere avance moyenne note taux qte quantite nb nombre`);
const CLES_NUMERIQUES = listeMots(`montant prix total reste solde tarif cout recette salaire frais ecolage acompte
  versement qte quantite moyenne`);
const DEBUTS_IDENTIFIANTS = listeMots('code ref reference numero num matricule immatriculation prefixe identifiant');
const CLES_CENTREES = listeMots('date statut etat');
const MOT_ID_EN_TETE = /^id(?![\p{L}\p{N}])/u;

export const alignementParDefaut = retenirParColonne((cle, nature): Alignement => {
  const minuscule = cle.toLowerCase();
  if (TYPES_NUMERIQUES.includes(nature)) return 'right';
  const clesNumeriques = nature === 'calcule' ? CLES_CALCULEES_NUMERIQUES : CLES_NUMERIQUES;
  if (contientUnDe(minuscule, clesNumeriques)) return 'right';
  if (nature === 'date' || nature === 'statut') return 'center';
  if (commenceParUnDe(minuscule, DEBUTS_IDENTIFIANTS) || MOT_ID_EN_TETE.test(minuscule)) return 'center';
  return contientUnDe(minuscule, CLES_CENTREES) ? 'center' : 'left';
});

/**
 * Values a table must never break over two lines: figures, amounts, dates, statuses and
 * references — whatever is not aligned left as running text is.
 */
export function valeurInsecable(cle: unknown, type: unknown): boolean {
  return champMonetaire(cle, type) || alignementParDefaut(cle, type) !== 'left';
}
