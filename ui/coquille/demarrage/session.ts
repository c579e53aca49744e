// Who is working: the first-run wizard, the lock screen or an open session, as the shell sees it.
import type { Compte } from '../../core/comptes/compte';
import { etatAuDemarrage, type EtatVerrou } from '../../core/comptes/etat-verrou';
import { lireComptes } from '../../core/comptes/lecture-comptes';

export interface CompteSession {
  readonly id: string;
  readonly identifiant: string;
  readonly nom_complet: string;
  // Stored text: an unknown value gets the reader's rights through `permissions`.
  readonly role: string;
}

export type EtatSession =
  | { readonly etat: 'assistant' }
  | { readonly etat: 'verrouillee'; readonly raison: string }
  | { readonly etat: 'ouverte'; readonly compte: CompteSession };

export function etatSessionDepuisVerrou(verrou: EtatVerrou): EtatSession {
  return verrou.verrouille || !verrou.compte
    ? { etat: 'verrouillee', raison: verrou.raison }
    : { etat: 'ouverte', compte: verrou.compte };
}

export interface SessionDemarrage {
  readonly session: EtatSession;
  // Every stored account, for the lock screen.
  readonly utilisateurs: readonly Compte[];
}

// The main device: the wizard without any account, else the session this window still holds (a
// reload) or the lock screen.
export async function sessionAppareilPrincipal(): Promise<SessionDemarrage> {
  const utilisateurs = await lireComptes();
  const demarrage = await etatAuDemarrage(utilisateurs);
  return {
    session: demarrage.premierDemarrage ? { etat: 'assistant' } : etatSessionDepuisVerrou(demarrage.etat),
    utilisateurs,
  };
}
