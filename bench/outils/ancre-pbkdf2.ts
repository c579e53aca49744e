// The anchor of every PIN-check figure: `openssl kdf` deriving the same key (PBKDF2-HMAC-SHA-256,
// 600,000 iterations of PIN "123456" over a fixed salt), timed as a whole process.
import { execFileSync } from 'node:child_process';

export const SEL_HEX = '00112233445566778899aabbccddeeff';
export const PIN = '123456';
export const CLE_ATTENDUE = 'b6579bd51794353d1c7e3ddad2e44147ca2e049455c4813a62acc57c100565ec';

const ARGUMENTS_OPENSSL = [
  'kdf',
  '-keylen',
  '32',
  '-kdfopt',
  'digest:SHA256',
  '-kdfopt',
  `pass:${PIN}`,
  '-kdfopt',
  `hexsalt:${SEL_HEX}`,
  '-kdfopt',
  'iter:600000',
  'PBKDF2',
];

export function mesurerOpenssl(): number {
  const debut = performance.now();
  const sortie = execFileSync('openssl', ARGUMENTS_OPENSSL).toString();
  const duree = performance.now() - debut;
  if (sortie.trim().replaceAll(':', '').toLowerCase() !== CLE_ATTENDUE) {
    throw new Error(`openssl a donné ${sortie}`);
  }
  return duree;
}
