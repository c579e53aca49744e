// Where a member cannot be at once. A member called twice on one day at two places, called twice
// at the same time at one place, called during a declared unavailability, or called to a rehearsal
// while the troupe plays elsewhere. Postponed sessions never clash. When both times are known, a
// call is the half-open interval [start, end) and moving between two places takes the travel
// buffer: 18:00–21:00 then 21:00–22:00 at one place is fine, at two places it clashes. A call
// whose end is before its start ends after midnight. Without both times, two places on one day
// clash and one place does not. Like the place clashes, these are warnings, never refusals.
import { TAMPON_DEPLACEMENT_DEFAUT_MINUTES } from '../../core/parametres/structure';
import { normaliserRecherche } from '../liste/recherche';

const MINUTES_PAR_JOUR = 24 * 60;
const MS_PAR_JOUR = 86_400_000;

export interface Appel {
  readonly id: string;
  readonly genre: 'repetition' | 'representation';
  /** "AAAA-MM-JJ". */
  readonly iso: string;
  readonly lieu: string;
  readonly titre: string;
  readonly reportee: boolean;
  /** Minutes after midnight; absent while the time is to be confirmed. */
  readonly debut?: number | undefined;
  readonly fin?: number | undefined;
  readonly membres: readonly string[];
}

export interface PeriodeIndisponible {
  readonly membre_id: string;
  /** "AAAA-MM-JJ", both bounds included. */
  readonly debut: string;
  readonly fin: string;
}

export type GenreConflitPersonne = 'deux_lieux' | 'simultane' | 'indisponible' | 'representation';

export interface ConflitPersonne {
  readonly genre: GenreConflitPersonne;
  readonly membre_id: string;
  /** The call that clashes, and what it clashes with (another call, or none for an unavailability). */
  readonly appel: string;
  readonly autre?: string;
  readonly iso: string;
}

interface Prepare {
  readonly appel: Appel;
  readonly lieu: string;
  readonly jour: number;
  // Absolute minutes since the epoch's midnight, when both times are known.
  readonly debut?: number;
  readonly fin?: number;
}

const jourDe = (iso: string) => Math.floor(Date.parse(`${iso}T00:00:00Z`) / MS_PAR_JOUR);

function preparer(appel: Appel, normaliser: (texte: string) => string): Prepare {
  const jour = jourDe(appel.iso);
  const lieu = normaliser(appel.lieu);
  if (appel.debut === undefined || appel.fin === undefined) return { appel, lieu, jour };
  const debut = jour * MINUTES_PAR_JOUR + appel.debut;
  // An end at or before the start is the next day's.
  const duree = appel.fin > appel.debut ? appel.fin - appel.debut : appel.fin + MINUTES_PAR_JOUR - appel.debut;
  return { appel, lieu, jour, debut, fin: debut + duree };
}

const lieuxDifferents = (a: Prepare, b: Prepare) => a.lieu !== '' && b.lieu !== '' && a.lieu !== b.lieu;

/** The kind of clash between two calls of one person, or none. */
function conflitEntre(a: Prepare, b: Prepare, tampon: number): 'deux_lieux' | 'simultane' | undefined {
  const ailleurs = lieuxDifferents(a, b);
  if (a.debut === undefined || a.fin === undefined || b.debut === undefined || b.fin === undefined) {
    return a.jour === b.jour && ailleurs ? 'deux_lieux' : undefined;
  }
  const marge = ailleurs ? tampon : 0;
  if (!(a.debut < b.fin + marge && b.debut < a.fin + marge)) return undefined;
  return ailleurs ? 'deux_lieux' : 'simultane';
}

export interface OptionsConflits {
  readonly tamponMinutes?: number;
}

/** Every person clash among the calls, each pair once (on the later call of the two). */
export function conflitsPersonnes(
  appels: readonly Appel[],
  indisponibilites: readonly PeriodeIndisponible[],
  { tamponMinutes = TAMPON_DEPLACEMENT_DEFAUT_MINUTES }: OptionsConflits = {},
): ConflitPersonne[] {
  // Every clash is a member's.
  if (!appels.some((a) => a.membres.length > 0)) return [];
  // A season has a few places: each is normalised once.
  const lieux = new Map<string, string>();
  const normaliser = (texte: string) => {
    let lieu = lieux.get(texte);
    if (lieu === undefined) {
      lieu = normaliserRecherche(texte);
      lieux.set(texte, lieu);
    }
    return lieu;
  };
  // A rehearsal nobody is called to meets nobody; a performance still holds the troupe elsewhere.
  const actifs = appels
    .filter((a) => !a.reportee && (a.membres.length > 0 || a.genre === 'representation'))
    .map((a) => preparer(a, normaliser));
  const parMembre = new Map<string, Prepare[]>();
  const representationsParJour = new Map<number, Prepare[]>();
  for (const p of actifs) {
    for (const membre of new Set(p.appel.membres)) {
      const liste = parMembre.get(membre);
      if (liste) liste.push(p);
      else parMembre.set(membre, [p]);
    }
    if (p.appel.genre === 'representation') {
      const liste = representationsParJour.get(p.jour);
      if (liste) liste.push(p);
      else representationsParJour.set(p.jour, [p]);
    }
  }
  const periodesParMembre = new Map<string, PeriodeIndisponible[]>();
  for (const periode of indisponibilites) {
    const liste = periodesParMembre.get(periode.membre_id);
    if (liste) liste.push(periode);
    else periodesParMembre.set(periode.membre_id, [periode]);
  }

  const conflits: ConflitPersonne[] = [];
  for (const [membre, liste] of parMembre) {
    liste.sort((a, b) => a.jour - b.jour || (a.debut ?? 0) - (b.debut ?? 0));
    const periodes = periodesParMembre.get(membre) ?? [];
    for (const [rang, b] of liste.entries()) {
      // Only a call of the same day or the day before (one ending after midnight) can meet it.
      for (let i = rang - 1; i >= 0; i -= 1) {
        const a = liste[i];
        if (!a || a.jour < b.jour - 1) break;
        const genre = conflitEntre(a, b, tamponMinutes);
        if (genre) conflits.push({ genre, membre_id: membre, appel: b.appel.id, autre: a.appel.id, iso: b.appel.iso });
      }
      for (const periode of periodes) {
        if (periode.debut <= b.appel.iso && b.appel.iso <= periode.fin) {
          conflits.push({ genre: 'indisponible', membre_id: membre, appel: b.appel.id, iso: b.appel.iso });
        }
      }
      if (b.appel.genre !== 'repetition') continue;
      for (const representation of representationsParJour.get(b.jour) ?? []) {
        // Called to that performance too: the two calls already met above.
        if (representation.appel.membres.includes(membre) || !lieuxDifferents(b, representation)) continue;
        if (conflitEntre(b, representation, tamponMinutes)) {
          conflits.push({
            genre: 'representation',
            membre_id: membre,
            appel: b.appel.id,
            autre: representation.appel.id,
            iso: b.appel.iso,
          });
        }
      }
    }
  }
  return conflits;
}
