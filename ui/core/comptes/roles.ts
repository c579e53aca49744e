// What each role may do. Any unknown role, or no account at all, gets the reader's rights: a
// corrupted or forged role text must never widen what a session can change.

export type Role = 'proprietaire' | 'gestionnaire' | 'operateur' | 'lecteur';

export interface PermissionsRole {
  readonly peutEcrire: boolean;
  readonly peutSupprimer: boolean;
  readonly peutGererEquipe: boolean;
  readonly peutGererParametres: boolean;
  readonly peutVoirAudit: boolean;
}

interface DefinitionRole {
  readonly libelle: string;
  readonly permissions: PermissionsRole;
}

const ROLES: Readonly<Record<Role, DefinitionRole>> = {
  proprietaire: {
    libelle: 'Propriétaire',
    permissions: {
      peutEcrire: true,
      peutSupprimer: true,
      peutGererEquipe: true,
      peutGererParametres: true,
      peutVoirAudit: true,
    },
  },
  gestionnaire: {
    libelle: 'Gestionnaire',
    permissions: {
      peutEcrire: true,
      peutSupprimer: true,
      peutGererEquipe: false,
      peutGererParametres: false,
      peutVoirAudit: true,
    },
  },
  operateur: {
    libelle: 'Opérateur',
    permissions: {
      peutEcrire: true,
      peutSupprimer: false,
      peutGererEquipe: false,
      peutGererParametres: false,
      peutVoirAudit: false,
    },
  },
  lecteur: {
    libelle: 'Lecteur',
    permissions: {
      peutEcrire: false,
      peutSupprimer: false,
      peutGererEquipe: false,
      peutGererParametres: false,
      peutVoirAudit: false,
    },
  },
};

export function estRole(valeur: unknown): valeur is Role {
  return typeof valeur === 'string' && Object.hasOwn(ROLES, valeur);
}

function definitionRole(role: unknown): DefinitionRole {
  return estRole(role) ? ROLES[role] : ROLES.lecteur;
}

export function permissions(role: unknown): PermissionsRole {
  return definitionRole(role).permissions;
}

export function libelleRole(role: unknown): string {
  return definitionRole(role).libelle;
}

// The roles the owner may give a collaborator, as the choice list shows them. The owner's role is
// given only by the first-run wizard, so it is never offered.
export const CHOIX_ROLES_COLLABORATEUR: readonly { readonly role: Role; readonly libelle: string }[] = [
  { role: 'gestionnaire', libelle: 'Gestionnaire (écriture + suppression + audit)' },
  { role: 'operateur', libelle: 'Opérateur (saisie, sans suppression)' },
  { role: 'lecteur', libelle: 'Lecteur (consultation seule)' },
];
export const ROLE_COLLABORATEUR_DEFAUT: Role = 'operateur';
