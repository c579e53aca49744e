// Who is called, and when: a play's cast (kept on the play's record under `distribution`), and a
// rehearsal's or performance's call (under `convocation`), which by default calls the cast of the
// play it names, plus members added by hand, minus members taken off this one call. The play is
// found by its title, compared as the list search compares texts (accents and case aside).
import { estObjet } from '../../core/commun/objets';
import { enTexte } from '../../core/formatage/texte';
import type { ValeursChamps } from '../../core/modules/types';
import { normaliserRecherche } from '../liste/recherche';

export const CLE_DISTRIBUTION = 'distribution';
export const CLE_CONVOCATION = 'convocation';
export const TEXTE_HEURE_A_CONFIRMER = 'heure à confirmer';
export const MESSAGE_HEURE = 'Heure attendue au format HH:MM (ex. 18:00), ou laissez vide : « heure à confirmer ».';

const MINUTES_PAR_HEURE = 60;
const HEURE = /^([01]?\d|2[0-3])[:hH]([0-5]\d)$/;

export interface Role {
  readonly membre_id: string;
  /** The member's name when cast: documents and other devices show it without the members table. */
  readonly nom: string;
  readonly role: string;
}

export interface Convocation {
  /** "HH:MM", or '' while the time is to be confirmed. */
  readonly heure_debut: string;
  readonly heure_fin: string;
  readonly ajoutes: readonly string[];
  readonly retires: readonly string[];
}

export const CONVOCATION_VIDE: Convocation = { heure_debut: '', heure_fin: '', ajoutes: [], retires: [] };

const textes = (valeur: unknown): string[] =>
  Array.isArray(valeur) ? [...new Set(valeur.map((v) => enTexte(v).trim()).filter(Boolean))] : [];

export function distributionDe(piece: ValeursChamps): Role[] {
  const brute = piece[CLE_DISTRIBUTION];
  if (!Array.isArray(brute)) return [];
  const vus = new Set<string>();
  return brute.flatMap((r) => {
    if (!estObjet(r)) return [];
    const membre = enTexte(r['membre_id']).trim();
    if (membre === '' || vus.has(membre)) return [];
    vus.add(membre);
    return [{ membre_id: membre, nom: enTexte(r['nom']).trim(), role: enTexte(r['role']).trim() }];
  });
}

/** "Awa Mabiala — Mama Nzinga", as documents list a cast. */
export const ligneDistribution = (role: Pick<Role, 'nom' | 'role'>): string =>
  role.role === '' ? role.nom : `${role.nom} — ${role.role}`;

export function convocationDe(seance: ValeursChamps): Convocation {
  const brute = seance[CLE_CONVOCATION];
  if (!estObjet(brute)) return CONVOCATION_VIDE;
  return {
    heure_debut: enTexte(brute['heure_debut']).trim(),
    heure_fin: enTexte(brute['heure_fin']).trim(),
    ajoutes: textes(brute['ajoutes']),
    retires: textes(brute['retires']),
  };
}

/** Minutes after midnight of "18:00" (or "18h00"), undefined for a time to be confirmed. */
export function minutesDe(heure: string): number | undefined {
  const parties = HEURE.exec(heure.trim());
  if (!parties) return undefined;
  return Number(parties[1]) * MINUTES_PAR_HEURE + Number(parties[2]);
}

export function heureValide(heure: string): boolean {
  return heure.trim() === '' || minutesDe(heure) !== undefined;
}

/** "18:00–21:00", "à partir de 18:00", or "heure à confirmer". */
export function texteHoraire(convocation: Pick<Convocation, 'heure_debut' | 'heure_fin'>): string {
  const { heure_debut: debut, heure_fin: fin } = convocation;
  if (debut === '') return TEXTE_HEURE_A_CONFIRMER;
  return fin === '' ? `à partir de ${debut}` : `${debut}–${fin}`;
}

/** Plays keyed by their normalised title; the first play of a title wins. */
export function piecesParTitre(pieces: readonly ValeursChamps[]): Map<string, ValeursChamps> {
  const index = new Map<string, ValeursChamps>();
  for (const piece of pieces) {
    const titre = normaliserRecherche(piece['titre_spectacle']);
    if (titre !== '' && !index.has(titre)) index.set(titre, piece);
  }
  return index;
}

export interface Convoque {
  readonly membre_id: string;
  readonly nom: string;
  /** The role in the play, '' for someone added by hand without one. */
  readonly role: string;
  readonly ajoute: boolean;
}

/** Everyone one rehearsal or performance calls, cast first, in the cast's order. */
export function convoques(
  titrePiece: unknown,
  convocation: Convocation,
  pieces: ReadonlyMap<string, ValeursChamps>,
): Convoque[] {
  const piece = pieces.size === 0 ? undefined : pieces.get(normaliserRecherche(titrePiece));
  const retires = new Set(convocation.retires);
  const distribution = piece ? distributionDe(piece) : [];
  const dansDistribution = new Set(distribution.map((r) => r.membre_id));
  return [
    ...distribution.filter((r) => !retires.has(r.membre_id)).map((r) => ({ ...r, ajoute: false })),
    ...convocation.ajoutes
      .filter((id) => !dansDistribution.has(id) && !retires.has(id))
      .map((id) => ({ membre_id: id, nom: '', role: '', ajoute: true })),
  ];
}
