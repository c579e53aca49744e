import type { DefinitionChamp } from '../../core/modules/types';
import { champKilometrage, champMonetaire } from '../../core/formatage/classement';
import {
  largeurEstimeeEm,
  libelleAvecDevise,
  nettoyerFin,
  premiereParenthese,
  raccourcirLibelle,
  retirerParenthesesDevise,
} from '../../core/formatage/libelles';
import { commenceParUnDe, contientUnDe, enTexte, listeMots, majusculeInitiale } from '../../core/formatage/texte';

// How a field is labelled and laid out in forms: a short label with the currency for amounts,
// help texts, and whether it may share a phone-width row with one or two other fields.

export interface PresentationChamp {
  readonly label: string;
  readonly labelComplet: string;
  readonly placeholder: string;
  readonly hint: string;
  readonly tooltip: string;
  readonly largeurEmEstimee: number;
  readonly compatibleDemiColonne: boolean;
  readonly compatibleTiersColonne: boolean;
}

export type ChampPresentable = Partial<DefinitionChamp> | null | undefined;

const LARGEUR_MAX_DEMI_EM = 9.6;
const LARGEUR_MAX_TIERS_EM = 6.8;
const OPTION_MAX_DEMI = 24;
const ETOILE_OBLIGATOIRE = ' *';

const TYPES_DEMI = listeMots('date montant entier decimal calcule statut');
const TYPES_TIERS = listeMots('decimal entier montant calcule');
const CLES_SELECT_LARGES = listeMots('pays devise modalite mode_calcul type_contrat type_dossier nature_piece');
const PARENTHESES_SANS_AIDE = listeMots('fcfa xaf xof cdf auto');

const CLES_TEXTE_LONG = listeMots(`nom_complet conducteur_nom client_nom patient_nom beneficiaire prestataire
  fournisseur adresse designation intitule objet motif marque_modele conditions observations commentaire description
  historique circonstances`);
const DEBUTS_TEXTE_COURT = listeMots(`code ref reference numero num matricule immatriculation plaque permis chassis
  telephone tel whatsapp heure creneau ville commune quartier lieu salle lot categorie serie session genre sexe
  civilite pin`);
const CLES_TEXTE_COURT = listeMots('telephone tel whatsapp immatriculation permis heure code numero matricule');

/** Whether a short text field may take half of a phone-width row. */
export function texteDemiColonne(champ: ChampPresentable): boolean {
  if (!champ || champ.reference || champ.type === 'textarea' || champ.type === 'reference') return false;
  const cle = enTexte(champ.cle).toLowerCase();
  if (contientUnDe(cle, CLES_TEXTE_LONG)) return false;
  if (champ.auto) return true;
  if (commenceParUnDe(cle, DEBUTS_TEXTE_COURT) || contientUnDe(cle, CLES_TEXTE_COURT)) return true;
  return champ.court === true;
}

function optionLaPlusLongue(options: unknown): number {
  if (!Array.isArray(options)) return 0;
  return options.reduce((maximum: number, option: unknown) => Math.max(maximum, Array.from(enTexte(option)).length), 0);
}

function demiColonne(champ: NonNullable<ChampPresentable>, largeur: number): boolean {
  if (largeur > LARGEUR_MAX_DEMI_EM || champ.reference || champ.type === 'textarea') return false;
  const type = enTexte(champ.type);
  if (TYPES_DEMI.includes(type)) return true;
  if (type === 'select') {
    const cle = enTexte(champ.cle).toLowerCase();
    return optionLaPlusLongue(champ.options) <= OPTION_MAX_DEMI && !contientUnDe(cle, CLES_SELECT_LARGES);
  }
  return type === 'texte' && texteDemiColonne(champ);
}

function texteAide(parenthese: string | undefined, monetaire: boolean, type: string, courtMinuscule: string): string {
  const contenu = parenthese?.trim() ?? '';
  if (contenu !== '' && !PARENTHESES_SANS_AIDE.includes(contenu.toLowerCase())) return majusculeInitiale(contenu);
  if (monetaire) return 'Chiffres uniquement (espaces auto)';
  if (type === 'calcule') return 'Calcul automatique en temps réel';
  if (type === 'select' || type === 'statut') return 'Choisir une option';
  if (type === 'textarea') return 'Notes facultatives';
  return `Renseigner : ${courtMinuscule}`;
}

function texteExemple(champ: NonNullable<ChampPresentable>, monetaire: boolean, courtMinuscule: string): string {
  if (monetaire) return 'Ex. 25 000';
  if (champKilometrage(champ.cle, champ.libelle)) return 'Ex. 148 200';
  if (champ.type === 'entier') return 'Ex. 1';
  if (champ.type === 'decimal') return 'Ex. 10,5';
  if (champ.type === 'textarea') return 'Précisions ou notes (facultatif)';
  return `Saisir ${courtMinuscule}`;
}

const largeurAvecEtoile = (label: string, champ: NonNullable<ChampPresentable>) =>
  largeurEstimeeEm(champ.obligatoire === true ? label + ETOILE_OBLIGATOIRE : label);

function libelleComplet(champ: NonNullable<ChampPresentable>): string {
  const libelle = enTexte(champ.libelle).trim();
  return libelle === '' ? enTexte(champ.cle).trim() : libelle;
}

export function presentationChamp(champ: ChampPresentable, devise: unknown): PresentationChamp {
  const source = champ ?? {};
  const labelComplet = libelleComplet(source);
  const court = raccourcirLibelle(retirerParenthesesDevise(labelComplet));
  const courtMinuscule = court.toLowerCase();
  const monetaire = champMonetaire(source.cle, source.type);
  const label = libelleAvecDevise(court, monetaire, devise);
  const largeurEmEstimee = largeurAvecEtoile(label, source);
  const compatibleDemiColonne = demiColonne(source, largeurEmEstimee);
  const hint = texteAide(premiereParenthese(labelComplet), monetaire, enTexte(source.type), courtMinuscule);
  return {
    label,
    labelComplet,
    placeholder: texteExemple(source, monetaire, courtMinuscule),
    hint,
    tooltip: `${labelComplet} — ${hint}`,
    largeurEmEstimee,
    compatibleDemiColonne,
    compatibleTiersColonne:
      compatibleDemiColonne && TYPES_TIERS.includes(enTexte(source.type)) && largeurEmEstimee <= LARGEUR_MAX_TIERS_EM,
  };
}

/**
 * Presentations of a module's fields keyed by `cle`. Two fields whose short labels coincide could
 * not be told apart in a form, so both show their full label instead.
 */
export function presentationsChamps(
  champs: readonly ChampPresentable[] | null | undefined,
  devise: unknown,
): Record<string, PresentationChamp> {
  const liste: readonly ChampPresentable[] = Array.isArray(champs) ? (champs as readonly ChampPresentable[]) : [];
  const paires = liste.map((champ) => ({ source: champ ?? {}, presentation: presentationChamp(champ, devise) }));
  const occurrences = new Map<string, number>();
  for (const { presentation } of paires) {
    const cle = presentation.label.toLowerCase();
    occurrences.set(cle, (occurrences.get(cle) ?? 0) + 1);
  }
  const entrees = paires.map(({ source, presentation }): [string, PresentationChamp] => {
    if ((occurrences.get(presentation.label.toLowerCase()) ?? 0) < 2) return [enTexte(source.cle), presentation];
    const label = libelleAvecDevise(
      nettoyerFin(presentation.labelComplet),
      champMonetaire(source.cle, source.type),
      devise,
    );
    return [enTexte(source.cle), { ...presentation, label, largeurEmEstimee: largeurAvecEtoile(label, source) }];
  });
  return Object.fromEntries(entrees);
}
