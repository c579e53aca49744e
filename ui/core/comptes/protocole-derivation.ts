// The messages between the page and the derivation worker. Each request carries a number so that
// answers find their caller even when several checks are queued.
import { texteErreur } from '../commun/erreurs';
import type { DemandeDerivation } from './derivation-commune';

export interface RequeteDerivation extends DemandeDerivation {
  readonly numero: number;
}

export type ReponseDerivation =
  { readonly numero: number; readonly cle: string } | { readonly numero: number; readonly erreur: string };

function estRequete(message: unknown): message is RequeteDerivation {
  if (typeof message !== 'object' || message === null) return false;
  const { numero, secret, selHex, iterations } = message as Record<string, unknown>;
  return (
    typeof numero === 'number' &&
    typeof secret === 'string' &&
    typeof selHex === 'string' &&
    typeof iterations === 'number'
  );
}

// The worker's whole job: never throws, so that every request gets exactly one answer.
export function traiterRequeteDerivation(
  message: unknown,
  deriver: (demande: DemandeDerivation) => string,
): ReponseDerivation {
  if (!estRequete(message)) return { numero: -1, erreur: 'Demande de dérivation illisible.' };
  try {
    return { numero: message.numero, cle: deriver(message) };
  } catch (erreur) {
    return { numero: message.numero, erreur: texteErreur(erreur) };
  }
}
