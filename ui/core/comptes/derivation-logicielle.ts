// PBKDF2-HMAC-SHA-256 without WebCrypto, for pages where the browser hides `crypto.subtle` (a team
// member's phone reaching the main device over plain http). Loaded only on such pages, inside the
// derivation worker, so that the main bundle does not carry it.
import { pbkdf2 } from '@noble/hashes/pbkdf2.js';
import { sha256 } from '@noble/hashes/sha2.js';
import { octetsVersHex } from '../commun/hex';
import { OCTETS_CLE_DERIVEE, preparerDerivation, type DemandeDerivation } from './derivation-commune';

export function deriverCleLogicielle(demande: DemandeDerivation): string {
  const { secret, sel, iterations } = preparerDerivation(demande);
  return octetsVersHex(pbkdf2(sha256, secret, sel, { c: iterations, dkLen: OCTETS_CLE_DERIVEE }));
}
