import type { DefinitionChamp, ValeursChamps } from '../../core/modules/types';
import { champMonetaire } from '../../core/formatage/classement';
import { lireNombreAffiche } from '../../core/formatage/nombres';
import { partiesDate } from '../../core/formatage/dates';
import { enTexte } from '../../core/formatage/texte';

export type SensTri = 'asc' | 'desc';

export interface EtatTri {
  readonly colonne: string | undefined;
  readonly sens: SensTri;
}

const collationFrancaise = new Intl.Collator('fr');

type Cle = string | number;

function cleNumerique(valeur: unknown): number {
  const nombre = lireNombreAffiche(valeur);
  return Number.isFinite(nombre) ? nombre : 0;
}

// "JJ/MM/AAAA" compared as AAAA-MM-JJ so that text order is calendar order.
function cleDate(valeur: unknown): string {
  const texte = enTexte(valeur);
  const parties = partiesDate(texte);
  return parties ? `${parties.aaaa}-${parties.mm}-${parties.jj}` : texte;
}

function extracteur(champ: DefinitionChamp | undefined): {
  cle: (valeur: unknown) => Cle;
  comparer: (a: Cle, b: Cle) => number;
} {
  const type = champ?.type;
  if (champ && (champMonetaire(champ.cle, type) || type === 'entier' || type === 'decimal')) {
    return { cle: cleNumerique, comparer: (a, b) => (a as number) - (b as number) };
  }
  if (type === 'date') return { cle: cleDate, comparer: (a, b) => (a < b ? -1 : a > b ? 1 : 0) };
  return { cle: enTexte, comparer: (a, b) => collationFrancaise.compare(a as string, b as string) };
}

/**
 * Stable sort by one column. Each record's key is computed once rather than at every comparison,
 * which keeps a list of thousands of records responsive.
 */
export function trierEnregistrements<T extends ValeursChamps>(
  enregistrements: readonly T[],
  champ: DefinitionChamp | undefined,
  cleChamp: string,
  sens: SensTri,
): T[] {
  const { cle, comparer } = extracteur(champ);
  const signe = sens === 'asc' ? 1 : -1;
  const decores = enregistrements.map((enregistrement, rang) => ({
    enregistrement,
    rang,
    cle: cle(enregistrement[cleChamp]),
  }));
  decores.sort((a, b) => signe * comparer(a.cle, b.cle) || a.rang - b.rang);
  return decores.map((d) => d.enregistrement);
}

// A click on the sort column flips its direction; a click on another column starts ascending.
export function basculerTri(tri: EtatTri, colonne: string): EtatTri {
  if (tri.colonne === colonne) return { colonne, sens: tri.sens === 'asc' ? 'desc' : 'asc' };
  return { colonne, sens: 'asc' };
}
