import { recalculer } from '../../core/modules/champs-calcules';
import type { DefinitionChamp, DefinitionModule, ValeursChamps } from '../../core/modules/types';
import { dateDuJour, validerDate } from '../../core/formatage/dates';
import { enTexte } from '../../core/formatage/texte';
import { messageNombreInexact, nombreExact, sansEspacesVirguleEnPoint } from '../../core/formatage/nombres';
import type { Brouillon } from './brouillon';

export { recalculer };

// The values a form starts from, its computed fields, which fields it shows, and the checks made
// before a save.

export type ValeursFormulaire = Readonly<Record<string, unknown>>;
export type ErreursFormulaire = Readonly<Record<string, string>>;

const estVide = (valeur: unknown) => valeur === undefined || valeur === null || enTexte(valeur).trim() === '';

function valeurParDefaut(champ: DefinitionChamp): unknown {
  if (champ.auto) return champ.auto();
  if (champ.type === 'date') return dateDuJour();
  if ((champ.type === 'statut' || champ.type === 'select') && champ.options && champ.options.length > 0) {
    return champ.options[0];
  }
  if (champ.type === 'booleen') return true;
  return '';
}

export function valeursNouvelles(module: DefinitionModule, brouillon: Brouillon): ValeursFormulaire {
  const valeurs: Record<string, unknown> = {};
  for (const champ of module.champs) {
    const proposee = Object.hasOwn(brouillon, champ.cle) ? brouillon[champ.cle] : undefined;
    valeurs[champ.cle] = proposee === undefined || proposee === '' ? valeurParDefaut(champ) : proposee;
  }
  return recalculer(module, valeurs);
}

export function valeursModification(module: DefinitionModule, enregistrement: ValeursChamps): ValeursFormulaire {
  const valeurs: Record<string, unknown> = { id: enregistrement['id'] };
  for (const champ of module.champs) valeurs[champ.cle] = enregistrement[champ.cle] ?? '';
  return recalculer(module, valeurs);
}

export function versionDeBase(enregistrement: ValeursChamps): number {
  const version = enregistrement['version_enregistrement'];
  return typeof version === 'number' && Number.isInteger(version) && version >= 1 ? version : 1;
}

export function champsAffiches(module: DefinitionModule, valeurs: ValeursFormulaire): DefinitionChamp[] {
  return module.champs.filter((champ) => !champ.afficheSi || champ.afficheSi(valeurs));
}

const TYPES_NOMBRE = new Set(['entier', 'decimal', 'montant']);

// A figure typed too long for a stored number to keep (the input hands it over as text), or one
// already changed on its way in (a whole number beyond 2^53).
const estInexact = (valeur: unknown) =>
  typeof valeur === 'number'
    ? !nombreExact(valeur)
    : !estVide(valeur) && !nombreExact(sansEspacesVirguleEnPoint(valeur));

const estNegatif = (valeur: unknown) => {
  const nombre = typeof valeur === 'number' ? valeur : Number(enTexte(valeur).trim());
  return Number.isFinite(nombre) && nombre < 0;
};

// One message per field, the first check that fails in this order: required, date, exact figure, sign.
export function validerFormulaire(champs: readonly DefinitionChamp[], valeurs: ValeursFormulaire): ErreursFormulaire {
  const erreurs: Record<string, string> = {};
  for (const champ of champs) {
    const valeur = valeurs[champ.cle];
    if (champ.obligatoire === true && estVide(valeur)) {
      erreurs[champ.cle] = `Le champ « ${champ.libelle} » est obligatoire.`;
      continue;
    }
    if (champ.type === 'date' && !estVide(valeur)) {
      const controle = validerDate(valeur);
      if (!controle.valide) {
        erreurs[champ.cle] = controle.erreur;
        continue;
      }
    }
    if (TYPES_NOMBRE.has(champ.type) && estInexact(valeur)) {
      erreurs[champ.cle] = messageNombreInexact(champ.libelle);
      continue;
    }
    if ((champ.type === 'entier' || champ.type === 'montant') && estNegatif(valeur)) {
      erreurs[champ.cle] = `Le champ « ${champ.libelle} » ne peut pas être négatif.`;
    }
  }
  return erreurs;
}
