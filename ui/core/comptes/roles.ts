// What each role may do. Any unknown role, or no account at all, gets the reader's rights: a
// corrupted or forged role text must never widen what a session can change.
import contrats from '../../../config/contrats.json' with { type: 'json' };

export type Role = 'proprietaire' | 'gestionnaire' | 'operateur' | 'lecteur';

export interface PermissionsRole {
  readonly peutEcrire: boolean;
  readonly peutSupprimer: boolean;
  readonly peutGererEquipe: boolean;
  readonly peutGererParametres: boolean;
  readonly peutVoirAudit: boolean;
}

// The rights are read from config/contrats.json, which the host's server reads too: a right
// changed there changes on both sides at once. The labels are the interface's own texts.
const PERMISSIONS: Readonly<Record<Role, PermissionsRole>> = contrats.roles.permissions;

const LIBELLES: Readonly<Record<Role, string>> = {
  proprietaire: 'Propriétaire',
  gestionnaire: 'Gestionnaire',
  operateur: 'Opérateur',
  lecteur: 'Lecteur',
};

export function estRole(valeur: unknown): valeur is Role {
  return typeof valeur === 'string' && Object.hasOwn(LIBELLES, valeur);
}

export function permissions(role: unknown): PermissionsRole {
  return PERMISSIONS[estRole(role) ? role : 'lecteur'];
}

export function libelleRole(role: unknown): string {
  return LIBELLES[estRole(role) ? role : 'lecteur'];
}

// The roles the owner may give a collaborator, as the choice list shows them. The owner's role is
// given only by the first-run wizard, so it is never offered.
export const CHOIX_ROLES_COLLABORATEUR: readonly { readonly role: Role; readonly libelle: string }[] = [
  { role: 'gestionnaire', libelle: 'Gestionnaire (écriture + suppression + audit)' },
  { role: 'operateur', libelle: 'Opérateur (saisie, sans suppression)' },
  { role: 'lecteur', libelle: 'Lecteur (consultation seule)' },
];

function roleDuContrat(valeur: string): Role {
  if (!estRole(valeur)) throw new Error(`Le rôle par défaut ${valeur} de config/contrats.json est inconnu.`);
  return valeur;
}

// Also the role the server gives an account that names none.
export const ROLE_COLLABORATEUR_DEFAUT: Role = roleDuContrat(contrats.roles.parDefaut);
