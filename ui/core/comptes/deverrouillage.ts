// The lock screen's check of an identifier and a PIN, in the order its messages are given.
import { trouverCompte, type Compte } from './compte';
import { deriverCle } from './derivation';
import { egalEnTempsConstant, estPinValide } from './secrets';

export const MESSAGE_IDENTIFIANT_VIDE = 'Sélectionnez ou saisissez votre identifiant.';
export const MESSAGE_PIN_INCOMPLET = 'Saisissez votre code PIN personnel à 6 chiffres.';
export const MESSAGE_IDENTIFIANT_INCONNU = 'Identifiant introuvable sur cet appareil.';
export const MESSAGE_COMPTE_REVOQUE = 'Ce compte a été révoqué par le Propriétaire.';
export const MESSAGE_PIN_INCORRECT = 'Code PIN incorrect. Veuillez réessayer.';

export type ResultatDeverrouillage =
  | { readonly ok: true; readonly compte: Compte }
  // `pinErrone`: the PIN itself was wrong, which puts the screen in its error state.
  | { readonly ok: false; readonly message: string; readonly pinErrone: boolean };

export type Deriveur = (secret: string, selHex: string) => Promise<string>;

function refus(message: string, pinErrone = false): ResultatDeverrouillage {
  return { ok: false, message, pinErrone };
}

export async function verifierDeverrouillage(
  comptes: readonly Compte[],
  identifiant: string,
  pin: string,
  deriver: Deriveur = deriverCle,
): Promise<ResultatDeverrouillage> {
  if (identifiant.trim() === '') return refus(MESSAGE_IDENTIFIANT_VIDE);
  if (!estPinValide(pin)) return refus(MESSAGE_PIN_INCOMPLET);
  const compte = trouverCompte(comptes, identifiant);
  if (!compte) return refus(MESSAGE_IDENTIFIANT_INCONNU);
  if (!compte.actif) return refus(MESSAGE_COMPTE_REVOQUE);
  const derivee = await deriver(pin, compte.sel_hex);
  if (!egalEnTempsConstant(derivee, compte.pin_hash_hex)) return refus(MESSAGE_PIN_INCORRECT, true);
  return { ok: true, compte };
}
