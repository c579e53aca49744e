import type { DefinitionChamp } from '../../core/modules/types';
import { contientMot, contientUnDe, enTexte, listeMots } from '../../core/formatage/texte';

// How much room a form field asks for on a wide window, guessed from its type, key and label:
// a duration needs a few digits, an address a long line, notes the whole row.

export type ProfilChamp = 'pleine_largeur' | 'etendu' | 'genereux' | 'modere' | 'compact';

export const POIDS_PROFIL: Readonly<Record<ProfilChamp, number>> = {
  pleine_largeur: 100,
  etendu: 40,
  genereux: 30,
  modere: 20,
  compact: 10,
};

const OPTION_LONGUE = 24;

const CLES_PLEINE_LARGEUR = listeMots(`observation commentaire remarque notelong noteslong note_long notes_long
  descriptionlong description_long protocole programmedetail programme_detail consignes bibliographie`);
const CLES_COMPACTES = listeMots(`age coefficient coef credit credits credit_ects credits_ects credit_valides
  credits_valides seuil seuil_alerte seuil_mini quantite quantite_stock qte effectif effectif_presents
  nouveaux_visiteurs taille_foyer duree duree_jours duree_minutes heures heures_prevues temps_compose note
  note_obtenue note_visee taux pourcent pourcentage rang etage places chambres pax score code_postal cp`);
const CLES_COMPTAGE = /^(?:nb|nombre)_[\p{L}\p{N}_]+$/u;
const CLES_MONTANTS_NUMERIQUES = listeMots(`kilometr compteur annee surface superficie montant prix cout valeur
  budget solde reste verse attendu salaire loyer taxe`);
const TYPES_MODERES = listeMots('date montant calcule statut booleen');
const CLES_IDENTIFIANT = /^(?:code|ref|reference|numero|num|matricule)(?:_|$)/u;
const CLES_ETENDUES = listeMots(`nom_complet nom_prenom client_nom patient_nom conducteur_nom nom_patient nom_client
  nom_fidele nom_organisme nom_structure signataire_nom chauffeur beneficiaire employe salarie fidele responsable
  prescripteur enseignant designation intitule libelle motif sujet theme objet formation matiere medicament article
  prestation evenement email courriel`);
const MOTS_LARGES = listeMots(`adresse rue avenue boulevard voie lieu emplacement etablissement universite centre
  organisme prestataire fournisseur grossiste bailleur compagnie hotel destination consulat departement ministere
  classe_therapeutique categorie rubrique poste volet bloc service guichet chapitre procedure itineraire trajet bien
  logement immeuble fonction signataire_fonction mutuelle entite`);
const CLES_MODEREES = listeMots(`ville commune localite quartier cellule pays zone telephone tel whatsapp date statut
  etat mode_ sens type_ session serie niveau salle amphi rayon creneau plaque immatriculation lot code ref reference
  numero num matricule civilite sexe genre pin identifiant kilometr surface superficie`);
const MOTS_LIBELLE_MODERES = listeMots('ville commune localité téléphone');

function optionLaPlusLongue(champ: DefinitionChamp): number {
  return (champ.options ?? []).reduce((maximum, option) => Math.max(maximum, option.length), 0);
}

export function profilChamp(champ: DefinitionChamp): ProfilChamp {
  const cle = enTexte(champ.cle).toLowerCase();
  const libelle = enTexte(champ.libelle);
  const { type } = champ;
  if (type === 'textarea' || contientUnDe(cle, CLES_PLEINE_LARGEUR)) return 'pleine_largeur';
  if (CLES_COMPACTES.includes(cle) || CLES_COMPTAGE.test(cle) || contientMot(libelle, 'age')) return 'compact';
  if ((type === 'entier' || type === 'decimal') && !contientUnDe(cle, CLES_MONTANTS_NUMERIQUES)) return 'compact';
  if (TYPES_MODERES.includes(type)) return 'modere';
  if (CLES_IDENTIFIANT.test(cle) || type === 'reference') return 'modere';
  if (type === 'select') {
    return optionLaPlusLongue(champ) > OPTION_LONGUE || contientUnDe(cle, MOTS_LARGES) ? 'genereux' : 'modere';
  }
  if (contientUnDe(cle, CLES_ETENDUES) || libelle.toLowerCase().includes('nom complet')) return 'etendu';
  if (contientUnDe(cle, MOTS_LARGES) || contientMot(libelle, 'adresse')) return 'genereux';
  if (contientUnDe(cle, CLES_MODEREES) || MOTS_LIBELLE_MODERES.some((mot) => contientMot(libelle, mot))) {
    return 'modere';
  }
  return champ.court === true ? 'modere' : 'genereux';
}
