// A module's records turned into document definitions: the record document of one record, the
// list document ("état") of several, and the blank paper sheet filled in on the field.
import type { DefinitionChamp, DefinitionModule, ValeursChamps } from '../core/modules/types';
import { dateDuJour } from '../core/formatage/dates';
import { champMonetaire } from '../core/formatage/classement';
import { montantEnLettres } from '../core/formatage/montant-en-lettres';
import { formaterMontant, versNombre } from '../core/formatage/nombres';
import { presentationsChamps } from '../workspace/formulaire/presentation';
import { enTexte } from '../core/formatage/texte';
import { formaterValeur } from '../core/formatage/valeurs';
import {
  LIGNE_EN_TETE,
  preferencesParDefaut,
  resoudreAlignement,
  type PreferencesAlignement,
} from '../workspace/liste/alignement';
import { distributionDe, ligneDistribution } from '../workspace/troupe/convocations';
import type { DefinitionDocument, Orientation, PaireFiche, StructureDocument, TypeDocument } from './definition';
import { constantesPage, libelleOrientation } from './pages';

/** What a document takes from outside the records: the letterhead, the list's alignments, the day. */
export interface ContexteDocument {
  readonly structure: StructureDocument;
  readonly preferences?: PreferencesAlignement;
  readonly date?: string;
}

// A value longer than this reads badly in half a row.
const LONGUEUR_MAX_PAIRE = 48;
const LONGUEUR_ID_REFERENCE = 8;

// Words that mark a document about money, so that it states its amount in words.
const MOTS_FINANCIERS = `contrat reçu recu quittance facture vente versement caisse encaissement paiement paie bulletin
  cotisation loyer acompte solde décharge decharge indemnit contribution honoraire devis commande règlement
  reglement`
  .trim()
  .split(/\s+/u);
const CLES_MONTANT_PRINCIPAL = [
  'montant_total',
  'montant_verse',
  'montant_mvt',
  'cout_total',
  'net_a_payer',
  'montant_attendu',
  'montant',
];

type Cible = ValeursChamps;

const estMontant = (champ: DefinitionChamp) => champMonetaire(champ.cle, champ.type);

function reference(module: DefinitionModule, cible: Cible): string {
  const premiere = module.colonnes[0];
  const valeur = premiere === undefined ? '' : enTexte(cible[premiere]).trim();
  return valeur === '' ? enTexte(cible['id']).slice(0, LONGUEUR_ID_REFERENCE) : valeur;
}

function champsParCle(module: DefinitionModule): Map<string, DefinitionChamp> {
  return new Map(module.champs.map((champ) => [champ.cle, champ]));
}

export function documentFinancier(module: DefinitionModule, titre: string): boolean {
  const texte = `${module.objetCentral} ${titre} ${module.table}`.toLowerCase();
  return MOTS_FINANCIERS.some((mot) => texte.includes(mot));
}

/** The amount a financial record document states in words, when it has one above zero. */
export function montantPrincipal(module: DefinitionModule, cible: Cible): number | undefined {
  const champs = champsParCle(module);
  const positif = (cle: string) => {
    const champ = champs.get(cle);
    if (!champ || !estMontant(champ)) return undefined;
    const montant = versNombre(cible[cle]);
    return Number.isFinite(montant) && montant > 0 ? montant : undefined;
  };
  for (const cle of CLES_MONTANT_PRINCIPAL) {
    const montant = positif(cle);
    if (montant !== undefined) return montant;
  }
  for (const champ of module.champs) {
    const montant = positif(champ.cle);
    if (montant !== undefined) return montant;
  }
  return undefined;
}

function documentFiche(
  module: DefinitionModule,
  cible: Cible,
  titre: string,
  orientation: Orientation,
  contexte: ContexteDocument,
): DefinitionDocument {
  const devise = contexte.structure.devise;
  const presentations = presentationsChamps(module.champs, devise);
  const pairesFiche = module.champs.map((champ): PaireFiche => {
    const valeur = formaterValeur(champ, cible[champ.cle], devise);
    return {
      libelle: presentations[champ.cle]?.label ?? champ.libelle,
      valeur,
      estMontant: estMontant(champ),
      pleineLargeur: champ.type === 'textarea' || valeur.length > LONGUEUR_MAX_PAIRE,
    };
  });
  const montant = documentFinancier(module, titre) ? montantPrincipal(module, cible) : undefined;
  const distribution = distributionDe(cible);
  return {
    titre: module.objetCentral,
    sousTitre: `${module.nom} — Document officiel ${libelleOrientation(orientation)}`,
    reference: reference(module, cible),
    dateDocument: contexte.date ?? dateDuJour(),
    structure: contexte.structure,
    pairesFiche,
    // A play's record lists its cast, names as they were when cast.
    ...(distribution.length === 0
      ? {}
      : { sections: [{ titre: 'Distribution', points: distribution.map(ligneDistribution) }] }),
    ...(montant === undefined ? {} : { mentionSommeEnLettres: montantEnLettres(montant, devise) }),
    signable: true,
    orientation,
  };
}

/** The list's columns, widened in landscape with further fields up to what the page can hold. */
export function colonnesDocument(module: DefinitionModule, orientation: Orientation): readonly string[] {
  const { maxColonnes } = constantesPage(orientation);
  const colonnes: string[] = [...module.colonnes];
  if (orientation === 'landscape') {
    for (const champ of module.champs) {
      if (colonnes.length >= maxColonnes) break;
      if (champ.type !== 'textarea' && !colonnes.includes(champ.cle)) colonnes.push(champ.cle);
    }
  }
  return colonnes.slice(0, maxColonnes);
}

function documentListe(
  module: DefinitionModule,
  cibles: readonly Cible[],
  titre: string,
  orientation: Orientation,
  contexte: ContexteDocument,
): DefinitionDocument {
  const devise = contexte.structure.devise;
  const preferences = contexte.preferences ?? preferencesParDefaut();
  const champs = champsParCle(module);
  const presentations = presentationsChamps(module.champs, devise);
  const colonnes = colonnesDocument(module, orientation);
  const alignementsEntetes = colonnes.map((cle) =>
    resoudreAlignement(preferences, LIGNE_EN_TETE, cle, champs.get(cle)?.type),
  );
  const lignes = cibles.map((cible) =>
    colonnes.map((cle) => {
      const champ = champs.get(cle);
      return champ ? formaterValeur(champ, cible[cle], devise) : enTexte(cible[cle]);
    }),
  );
  const alignementsCellules = cibles.map((cible) =>
    colonnes.map((cle) => resoudreAlignement(preferences, enTexte(cible['id']), cle, champs.get(cle)?.type)),
  );
  const colonnesMontant = colonnes.map((cle) => {
    const champ = champs.get(cle);
    return champ !== undefined && estMontant(champ);
  });
  const totaux =
    cibles.length > 0 && colonnesMontant.includes(true)
      ? colonnes.map((cle, i) => {
          if (colonnesMontant[i] === true) {
            const somme = cibles.reduce((total, cible) => {
              const nombre = versNombre(cible[cle]);
              return total + (Number.isFinite(nombre) ? nombre : 0);
            }, 0);
            return formaterMontant(somme, devise);
          }
          return i === 0 ? `TOTAL (${cibles.length})` : '';
        })
      : undefined;
  const seule = cibles.length === 1 ? cibles[0] : undefined;
  return {
    titre,
    ...(seule ? { reference: reference(module, seule) } : {}),
    dateDocument: contexte.date ?? dateDuJour(),
    structure: contexte.structure,
    entetes: colonnes.map((cle) => presentations[cle]?.label ?? champs.get(cle)?.libelle ?? cle),
    lignes,
    ...(totaux ? { ligneTotaux: totaux } : {}),
    alignements: alignementsEntetes.map((entree) => entree.h),
    alignementsEntetes,
    alignementsCellules,
    densiteTableau: preferences.densiteGlobale,
    signable: true,
    orientation,
  };
}

/**
 * The definition of a module document: a record document for "fiche" with exactly one record,
 * otherwise a list document of the records given.
 */
export function composerDocumentModule(
  module: DefinitionModule,
  cibles: readonly Cible[],
  titre: string,
  orientation: Orientation,
  typeDocument: TypeDocument,
  contexte: ContexteDocument,
): DefinitionDocument {
  if (typeDocument === 'vierge') return ficheVierge(module, orientation, contexte);
  const [seule] = cibles;
  if (typeDocument === 'fiche' && cibles.length === 1 && seule) {
    return documentFiche(module, seule, titre, orientation, contexte);
  }
  return documentListe(module, cibles, titre, orientation, contexte);
}

// A row of the paper register holds a hand's writing: 8 mm at the least, a little more to be safe.
const HAUTEUR_LIGNE_VIERGE_MM = 9;

/** The paper register filled in on the field, then copied into the application. */
export function ficheVierge(
  module: DefinitionModule,
  orientation: Orientation,
  contexte: ContexteDocument,
): DefinitionDocument {
  const { maxChampsVierge, lignesVierge } = constantesPage(orientation);
  const champs = module.champs.filter((champ) => champ.type !== 'calcule').slice(0, maxChampsVierge);
  return {
    titre: `Fiche de saisie vierge — ${module.nom}`,
    sousTitre: "Registre papier de terrain à reporter sans doublon dans l'application",
    dateDocument: contexte.date ?? dateDuJour(),
    structure: contexte.structure,
    entetes: ['Repère', ...champs.map((champ) => champ.libelle), 'Reporté', 'Réf. app'],
    lignes: Array.from({ length: lignesVierge }, (_, i) => [String(i + 1), ...champs.map(() => ''), '[ ]', '']),
    hauteurLigneMm: HAUTEUR_LIGNE_VIERGE_MM,
    signable: false,
    orientation,
  };
}
