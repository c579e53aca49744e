import { enTexte, listeMots } from './texte';

// The name of a record in messages, confirmations and references to it: its reference number
// when it has one, whatever the module calls that field.

const CLES_NOM = listeMots(`numero_evenement numero_contrat reference_versement reference_dossier immatriculation
  nom_complet designation libelle numero_dossier code_client code_produit reference_article numero`);
const DEBUT_CLE_REFERENCE = /^(?:numero|reference|code)/u;

export function nomAffichage(enregistrement: unknown): string {
  if (typeof enregistrement !== 'object' || enregistrement === null) return '';
  const valeurs = enregistrement as Readonly<Record<string, unknown>>;
  const valeurNonVide = (cle: string) => {
    const texte = Object.hasOwn(valeurs, cle) ? enTexte(valeurs[cle]).trim() : '';
    return texte === '' ? undefined : texte;
  };
  for (const cle of CLES_NOM) {
    const valeur = valeurNonVide(cle);
    if (valeur !== undefined) return valeur;
  }
  for (const cle of Object.keys(valeurs)) {
    const valeur = DEBUT_CLE_REFERENCE.test(cle) ? valeurNonVide(cle) : undefined;
    if (valeur !== undefined) return valeur;
  }
  return enTexte(valeurs['id']);
}
