// Who is working: the first-run wizard, the lock screen or an open session, as the shell sees it.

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

// Stands in for the accounts and the PIN lock until they exist: every start opens as the owner,
// so that every screen is reachable. The account work replaces this one function.
export function sessionProprietaireProvisoire(): Promise<EtatSession> {
  return Promise.resolve({
    etat: 'ouverte',
    compte: { id: 'proprietaire', identifiant: 'proprietaire', nom_complet: 'Propriétaire', role: 'proprietaire' },
  });
}
