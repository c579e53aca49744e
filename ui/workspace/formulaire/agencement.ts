import type { DefinitionChamp } from '../../core/modules/types';
import { POIDS_PROFIL, profilChamp, type ProfilChamp } from './profils';

// Rows of the form on a wide window: two to four fields side by side, each taking a share of
// the row that follows how much room it asks for. Given the room the page measured, a row whose
// fields cannot all show whole side by side (a placeholder, a date) is cut into rows that can.

export interface AgencementChamp {
  readonly profil: ProfilChamp;
  readonly poidsBase: number;
  readonly pourcentage: number;
  readonly ligneIndex: number;
}

const LARGEUR_PLEINE = 100;
const CHAMPS_PAR_LIGNE = 4;
const POIDS_REMONTABLE = 30;
const POIDS_LIGNE_TOLERE = 115;
const PART_MINIMALE = 10;
const PASSES_EXCEDENT = 4;

/** The rows' room as the page measured it, in pixels. */
export interface PlaceLignes {
  readonly largeur: number;
  /** Between two fields of a row. */
  readonly ecart: number;
  /** How narrow each field may get while its editor shows whole; absent when any width does. */
  readonly minimums: Readonly<Record<string, number>>;
}

interface Place {
  readonly cle: string;
  readonly profil: ProfilChamp;
  readonly poids: number;
}

const somme = (ligne: readonly Place[]) => ligne.reduce((total, place) => total + place.poids, 0);
const estPleineLargeur = (ligne: readonly Place[]) => ligne.some((place) => place.poids === LARGEUR_PLEINE);

function formerLignes(places: readonly Place[]): Place[][] {
  const lignes: Place[][] = [];
  let courante: Place[] = [];
  const fermer = () => {
    if (courante.length > 0) lignes.push(courante);
    courante = [];
  };
  for (const place of places) {
    if (place.poids === LARGEUR_PLEINE) {
      fermer();
      lignes.push([place]);
      continue;
    }
    if (somme(courante) + place.poids > LARGEUR_PLEINE || courante.length >= CHAMPS_PAR_LIGNE) fermer();
    courante.push(place);
  }
  fermer();
  return lignes;
}

// A lone narrow field would leave most of its row empty: it joins the row above when that row has
// room, or takes the last field of that row as a neighbour.
function equilibrer(lignes: Place[][]): Place[][] {
  for (let i = 1; i < lignes.length; i += 1) {
    const ligne = lignes[i] ?? [];
    const precedente = lignes[i - 1] ?? [];
    const seul = ligne[0];
    if (ligne.length !== 1 || !seul || seul.poids > POIDS_REMONTABLE || estPleineLargeur(precedente)) continue;
    if (precedente.length < CHAMPS_PAR_LIGNE && somme(precedente) + seul.poids <= POIDS_LIGNE_TOLERE) {
      precedente.push(seul);
      lignes.splice(i, 1);
      i -= 1;
    } else if (precedente.length >= 2) {
      const descendu = precedente.pop();
      if (descendu) ligne.unshift(descendu);
    }
  }
  return lignes;
}

const tient = (ligne: readonly Place[], place: PlaceLignes) =>
  ligne.length === 1 ||
  ligne.reduce((total, champ) => total + (place.minimums[champ.cle] ?? 0), 0) + place.ecart * (ligne.length - 1) <=
    place.largeur;

// Every way to cut a row into `parts` rows, fields kept in order.
function decoupages(ligne: readonly Place[], parts: number): Place[][][] {
  if (parts === 1) return [[[...ligne]]];
  const resultats: Place[][][] = [];
  for (let fin = 1; fin <= ligne.length - parts + 1; fin += 1) {
    for (const suite of decoupages(ligne.slice(fin), parts - 1)) resultats.push([ligne.slice(0, fin), ...suite]);
  }
  return resultats;
}

// How uneven a cut is, then how much it leaves to its last rows: smaller is better.
const ecartTailles = (decoupage: readonly Place[][]) => {
  const tailles = decoupage.map((ligne) => ligne.length);
  return Math.max(...tailles) - Math.min(...tailles);
};
const prefereLePremier = (a: readonly Place[][], b: readonly Place[][]) =>
  ecartTailles(a) < ecartTailles(b) ||
  (ecartTailles(a) === ecartTailles(b) && (a[0]?.length ?? 0) > (b[0]?.length ?? 0));

// A row too narrow for its fields whole is cut into as few rows as hold them whole, the most even
// of those (the first rows fuller on a tie); a field wider than a whole row keeps a row alone.
function couperLigne(ligne: readonly Place[], place: PlaceLignes): Place[][] {
  if (tient(ligne, place)) return [[...ligne]];
  for (let parts = 2; parts < ligne.length; parts += 1) {
    const possibles = decoupages(ligne, parts).filter((decoupage) => decoupage.every((l) => tient(l, place)));
    const meilleur = possibles.reduce<Place[][] | undefined>(
      (retenu, decoupage) => (retenu === undefined || prefereLePremier(decoupage, retenu) ? decoupage : retenu),
      undefined,
    );
    if (meilleur) return meilleur;
  }
  return ligne.map((champ) => [champ]);
}

interface Part {
  part: number;
  readonly reste: number;
  readonly poids: number;
  readonly rang: number;
}

export function pourcentagesLigne(poids: readonly number[]): number[] {
  if (poids.length === 1) return [LARGEUR_PLEINE];
  const total = poids.reduce((a, b) => a + b, 0);
  if (total === LARGEUR_PLEINE) return [...poids];
  const parts: Part[] = poids.map((p, rang) => {
    const exact = (p / total) * LARGEUR_PLEINE;
    return { part: Math.max(PART_MINIMALE, Math.floor(exact)), reste: exact - Math.floor(exact), poids: p, rang };
  });
  const cumul = () => parts.reduce((a, p) => a + p.part, 0);
  const parReste = [...parts].sort((a, b) => b.reste - a.reste || b.poids - a.poids || a.rang - b.rang);
  for (let i = 0; cumul() < LARGEUR_PLEINE && parReste.length > 0; i += 1) {
    const cible = parReste[i % parReste.length];
    if (cible) cible.part += 1;
  }
  for (let passe = 0; passe < PASSES_EXCEDENT && cumul() > LARGEUR_PLEINE; passe += 1) {
    const parTaille = [...parts].sort((a, b) => b.part - a.part || a.rang - b.rang);
    for (const cible of parTaille) {
      if (cumul() <= LARGEUR_PLEINE) break;
      if (cible.part > PART_MINIMALE) cible.part -= 1;
    }
  }
  return parts.map((p) => p.part);
}

export function agencementFormulaire(
  champs: readonly DefinitionChamp[],
  place?: PlaceLignes,
): Record<string, AgencementChamp> {
  const places = champs.map((champ): Place => {
    const profil = profilChamp(champ);
    return { cle: champ.cle, profil, poids: POIDS_PROFIL[profil] };
  });
  const agencement: Record<string, AgencementChamp> = {};
  const lignes = equilibrer(formerLignes(places));
  (place ? lignes.flatMap((ligne) => couperLigne(ligne, place)) : lignes).forEach((ligne, ligneIndex) => {
    const pourcentages = pourcentagesLigne(ligne.map((place) => place.poids));
    ligne.forEach((place, rang) => {
      agencement[place.cle] = {
        profil: place.profil,
        poidsBase: place.poids,
        pourcentage: pourcentages[rang] ?? LARGEUR_PLEINE,
        ligneIndex,
      };
    });
  });
  return agencement;
}
