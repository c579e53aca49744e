// The account record of the `comptes` table and the ways screens look accounts up.
import type { Role } from './roles';

export interface Compte {
  id: string;
  identifiant: string;
  nom_affiche: string;
  nom_complet: string;
  // One of the four roles; any other text read from storage counts as a reader (see `permissions`).
  role: string;
  sel_hex: string;
  pin_hash_hex: string;
  mot_de_passe_hash_hex?: string;
  actif: boolean;
  premier_acces?: boolean;
  telephone_whatsapp?: string;
  cree_le: string;
}

// Accounts come back from the database, a restored backup or a pulled change: one without the
// fields a check needs is left out rather than trusted half-way.
export function estCompte(valeur: unknown): valeur is Compte {
  if (typeof valeur !== 'object' || valeur === null) return false;
  const c = valeur as Record<string, unknown>;
  return (
    typeof c['id'] === 'string' &&
    typeof c['identifiant'] === 'string' &&
    typeof c['sel_hex'] === 'string' &&
    typeof c['pin_hash_hex'] === 'string' &&
    typeof c['actif'] === 'boolean'
  );
}

// Login names are compared trimmed and in lower case, whatever was stored or typed.
export function normaliserIdentifiant(identifiant: string): string {
  return identifiant.trim().toLowerCase();
}

export function trouverCompte(comptes: readonly Compte[], identifiant: string): Compte | undefined {
  const cherche = normaliserIdentifiant(identifiant);
  return comptes.find((compte) => normaliserIdentifiant(compte.identifiant) === cherche);
}

const RANG_PROPRIETAIRE: Role = 'proprietaire';

// The accounts offered on the lock screen: the active ones, the owner first, then by identifier.
export function comptesActifsOrdonnes(comptes: readonly Compte[]): Compte[] {
  return comptes
    .filter((compte) => compte.actif)
    .sort((a, b) => {
      const proprietaireA = a.role === RANG_PROPRIETAIRE ? 0 : 1;
      const proprietaireB = b.role === RANG_PROPRIETAIRE ? 0 : 1;
      if (proprietaireA !== proprietaireB) return proprietaireA - proprietaireB;
      return a.identifiant < b.identifiant ? -1 : a.identifiant > b.identifiant ? 1 : 0;
    });
}

export function libelleCompte(compte: Compte): string {
  return `${compte.nom_complet || compte.identifiant} (${compte.identifiant})`;
}
