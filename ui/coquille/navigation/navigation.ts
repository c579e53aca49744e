// Forward navigation and the way back: positions, the bounded stack and who may open what.
// Pure functions over plain state, so that every sequence of moves can be checked in a table.
import type { DroitsAppareil } from '../../core/appareil/appareil';
import type { PermissionsRole } from '../../core/comptes/roles';
import type { IdModule } from '../../core/modules/types';
import type { Ecran } from './table-ecrans';

// Beyond this many positions the oldest are dropped: a day of work never needs more, and the
// stack lives in memory only.
export const TAILLE_MAX_PILE = 40;

export type Position =
  { readonly ecran: 'module'; readonly moduleId: IdModule } | { readonly ecran: Exclude<Ecran, 'module'> };

export interface EtatNavigation {
  readonly position: Position;
  readonly pile: readonly Position[];
}

export type DemandeNavigation =
  | { readonly type: 'ecran'; readonly ecran: Exclude<Ecran, 'module'>; readonly remiseAZero?: boolean }
  | { readonly type: 'module'; readonly moduleId: IdModule };

export const POSITION_ACCUEIL: Position = { ecran: 'accueil' };

export const NAVIGATION_INITIALE: EtatNavigation = { position: POSITION_ACCUEIL, pile: [] };

export function memePosition(a: Position, b: Position): boolean {
  return a.ecran === b.ecran && (a.ecran !== 'module' || (b.ecran === 'module' && a.moduleId === b.moduleId));
}

function empiler(pile: readonly Position[], position: Position): readonly Position[] {
  const suite = [...pile, position];
  return suite.length > TAILLE_MAX_PILE ? suite.slice(suite.length - TAILLE_MAX_PILE) : suite;
}

export function cibleDemande(demande: DemandeNavigation): Position {
  return demande.type === 'module' ? { ecran: 'module', moduleId: demande.moduleId } : { ecran: demande.ecran };
}

// The stack after a forward move: emptied when going home or asked to reset, else the position
// being left is remembered unless it is the target itself.
export function avancer(etat: EtatNavigation, demande: DemandeNavigation): EtatNavigation {
  const cible = cibleDemande(demande);
  if (demande.type === 'ecran' && (demande.remiseAZero === true || demande.ecran === 'accueil')) {
    return { position: cible, pile: [] };
  }
  const pile = memePosition(etat.position, cible) ? etat.pile : empiler(etat.pile, etat.position);
  return { position: cible, pile };
}

// The position the back action returns to, or none on the dashboard with nothing behind it:
// the back action never leaves the application.
export function reculer(etat: EtatNavigation): EtatNavigation | undefined {
  const precedente = etat.pile.at(-1);
  if (precedente) return { position: precedente, pile: etat.pile.slice(0, -1) };
  if (etat.position.ecran !== 'accueil') return { position: POSITION_ACCUEIL, pile: [] };
  return undefined;
}

// Screens bound to a permission of the role and to what the device offers, both needed.
const PERMISSION_ECRAN: Partial<Record<Ecran, readonly [keyof PermissionsRole, keyof DroitsAppareil]>> = {
  equipe: ['peutGererEquipe', 'equipe'],
  journal: ['peutVoirAudit', 'journal'],
  // Deletions made on a phone are kept in the main device's bin too.
  corbeille: ['peutSupprimer', 'corbeille'],
  parametres: ['peutGererParametres', 'reglages'],
};

export function ecranPermis(ecran: Ecran, droits: PermissionsRole, appareil: DroitsAppareil): boolean {
  const permission = PERMISSION_ECRAN[ecran];
  if (permission === undefined) return true;
  const [duRole, deLAppareil] = permission;
  return appareil[deLAppareil] && droits[duRole];
}
