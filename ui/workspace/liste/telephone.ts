import type { DefinitionChamp, DefinitionModule, TypeChamp, ValeursChamps } from '../../core/modules/types';
import { champParCle } from '../../core/modules/liste-modules';
import { champMonetaire, valeurInsecable, type Alignement } from '../../core/formatage/classement';
import { formaterMontant, lireNombreAffiche } from '../../core/formatage/nombres';
import { enTeteCourt } from './abreviations';

// The phone list: three columns chosen so that a narrow screen still shows what identifies a
// record, its amount when it has one, and its status.

export const COLONNES_TELEPHONE = 3;

export interface ColonneTelephone {
  readonly cle: string;
  readonly enTete: string;
  readonly type: TypeChamp | undefined;
  readonly alignement: Alignement;
  readonly estMontant: boolean;
  // A text the list keeps whole (a reference): it breaks only when longer than any reference
  // the troupe's records carry, and then inside its own cell.
  readonly reference: boolean;
}

const estMontant = (champ: DefinitionChamp | undefined) => champ !== undefined && champMonetaire(champ.cle, champ.type);

function alignementTelephone(champ: DefinitionChamp | undefined): Alignement {
  const type = champ?.type;
  if (estMontant(champ) || type === 'entier' || type === 'decimal') return 'right';
  if (type === 'statut' || type === 'date') return 'center';
  return 'left';
}

function clesRetenues(module: DefinitionModule, nombre: number): string[] {
  const liste: readonly string[] =
    module.colonnes.length > 0 ? module.colonnes : module.champs.slice(0, nombre).map((champ) => champ.cle);
  const premiere = liste[0];
  if (premiere === undefined) return [];
  const statut = liste.find((cle) => champParCle(module, cle)?.type === 'statut');
  const montant = liste.slice(1).find((cle) => estMontant(champParCle(module, cle)));
  const places = statut === undefined ? nombre : nombre - 1;

  const retenues = [premiere];
  for (const cle of liste) {
    if (retenues.length >= places) break;
    if (cle !== statut && cle !== montant && !retenues.includes(cle)) retenues.push(cle);
  }
  if (montant !== undefined && !retenues.includes(montant)) {
    if (retenues.length < places) retenues.push(montant);
    // The amount takes the last place only when the first two keys stay: with a status column
    // as well, a record would otherwise be shown by its reference and figures alone.
    else if (retenues.length > 2) retenues[retenues.length - 1] = montant;
    else if (retenues.length < 2) retenues.push(montant);
  }
  if (statut !== undefined && !retenues.includes(statut)) retenues.push(statut);
  return retenues;
}

export function colonnesListeTelephone(module: DefinitionModule, nombre = COLONNES_TELEPHONE): ColonneTelephone[] {
  return clesRetenues(module, nombre).map((cle) => {
    const champ = champParCle(module, cle);
    return {
      cle,
      enTete: champ ? enTeteCourt(champ) : cle,
      type: champ?.type,
      alignement: alignementTelephone(champ),
      estMontant: estMontant(champ),
      reference: (champ?.type === 'texte' || champ?.type === 'reference') && valeurInsecable(cle, champ.type),
    };
  });
}

const CENTIMES = 100;

// The totals row: the sum of each amount column over every displayed record (examples included),
// to the cent; `undefined` for the other columns, and no row at all when nothing is summed.
export function totauxTelephone(
  colonnes: readonly ColonneTelephone[],
  affiches: readonly ValeursChamps[],
  devise: string,
): { libelle: string; valeurs: (string | undefined)[] } | undefined {
  if (affiches.length === 0 || !colonnes.some((colonne) => colonne.estMontant)) return undefined;
  const valeurs = colonnes.map((colonne) => {
    if (!colonne.estMontant) return undefined;
    let somme = 0;
    for (const enregistrement of affiches) {
      const nombre = lireNombreAffiche(enregistrement[colonne.cle]);
      if (Number.isFinite(nombre)) somme += nombre;
    }
    return formaterMontant(Math.round(somme * CENTIMES) / CENTIMES, devise);
  });
  return { libelle: `Total (${String(affiches.length)})`, valeurs };
}
