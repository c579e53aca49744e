// Random UUIDs (version 4, lower case, 36 characters). Built from getRandomValues rather than
// randomUUID because a page served over plain http on the local network is not a secure context,
// and there randomUUID is missing while getRandomValues is not.
import { octetsVersHex } from '../commun/hex';

const OCTETS_UUID = 16;

export function nouvelUuid(): string {
  const octets = crypto.getRandomValues(new Uint8Array(OCTETS_UUID));
  // RFC 9562: version 4 in the high nibble of byte 6, variant 10xx in byte 8.
  octets[6] = ((octets[6] ?? 0) & 0x0f) | 0x40;
  octets[8] = ((octets[8] ?? 0) & 0x3f) | 0x80;
  const hex = octetsVersHex(octets);
  return `${hex.slice(0, 8)}-${hex.slice(8, 12)}-${hex.slice(12, 16)}-${hex.slice(16, 20)}-${hex.slice(20)}`;
}
