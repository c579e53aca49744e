// What the page knows of the local network sharing: the server's last status and the invitations
// held in memory. The team screen and the shell both follow it; the pull cycle and the screen's
// operations change it.
import type { StatutServeurWifi } from '../core/hote/commandes';
import { statutParDefaut } from '../core/hote/serveur-wifi';
import type { Invitation } from './invitations';

export interface EtatPartage {
  readonly statut: StatutServeurWifi;
  readonly invitations: readonly Invitation[];
  // The last thing the owner must be told that no screen shows by itself (see `publierAvis`).
  readonly avis: string;
}

// What changed, for whoever follows: a new status, accounts or invitations stored from a pull, or
// records applied (the counts are then out of date), or a notice for the owner.
export type EvenementPartage = 'statut' | 'comptes' | 'invitations' | 'enregistrements' | 'avis';

type Ecouteur = (evenement: EvenementPartage, etat: EtatPartage) => void;

let etat: EtatPartage = { statut: statutParDefaut(), invitations: [], avis: '' };
const ecouteurs = new Set<Ecouteur>();

export function etatPartage(): EtatPartage {
  return etat;
}

export function partageActif(): boolean {
  return etat.statut.actif;
}

export function signalerPartage(evenement: EvenementPartage): void {
  for (const ecouteur of ecouteurs) ecouteur(evenement, etat);
}

export function changerStatut(statut: StatutServeurWifi): void {
  etat = { ...etat, statut };
  signalerPartage('statut');
}

export function changerInvitations(invitations: readonly Invitation[]): void {
  etat = { ...etat, invitations: [...invitations] };
  signalerPartage('invitations');
}

/** A change from a phone that was not applied: the owner is told on the message line. */
export function publierAvis(avis: string): void {
  etat = { ...etat, avis };
  signalerPartage('avis');
}

export function ecouterPartage(ecouteur: Ecouteur): () => void {
  ecouteurs.add(ecouteur);
  return () => {
    ecouteurs.delete(ecouteur);
  };
}
