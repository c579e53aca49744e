// `deriverCle`: the derived key of a PIN or password, PBKDF2-HMAC-SHA-256, as 64 lower-case hex
// characters. WebCrypto does it where the page has it (the program's window, any secure page);
// elsewhere (plain http on the local network, where browsers hide `crypto.subtle`) a worker does
// it in JavaScript. Both give the same bytes: accounts are checked by either.
import { octetsVersHex } from '../commun/hex';
import { webCryptoDisponible } from '../commun/webcrypto';
import { BITS_CLE_DERIVEE, ITERATIONS_PBKDF2, preparerDerivation, type DemandeDerivation } from './derivation-commune';
import { deriverDansTravailleur } from './travailleur-derivation';

export { ITERATIONS_PBKDF2 } from './derivation-commune';

export async function deriverAvecWebCrypto(subtle: SubtleCrypto, demande: DemandeDerivation): Promise<string> {
  const { secret, sel, iterations } = preparerDerivation(demande);
  const cle = await subtle.importKey('raw', secret, 'PBKDF2', false, ['deriveBits']);
  const bits = await subtle.deriveBits(
    { name: 'PBKDF2', hash: 'SHA-256', salt: sel, iterations },
    cle,
    BITS_CLE_DERIVEE,
  );
  return octetsVersHex(new Uint8Array(bits));
}

export async function deriverCle(
  secret: string,
  selHex: string,
  iterations: number = ITERATIONS_PBKDF2,
): Promise<string> {
  const demande = { secret, selHex, iterations };
  const subtle = webCryptoDisponible();
  if (subtle) return deriverAvecWebCrypto(subtle, demande);
  // Checked here too, so that a bad salt is refused at once and with the same words on both paths.
  preparerDerivation(demande);
  return deriverDansTravailleur(demande);
}
