// Lower-case hexadecimal of bytes, through a table: hashing a long journal calls this per entry.
const HEX_OCTETS = Array.from({ length: 256 }, (_, octet) => octet.toString(16).padStart(2, '0'));

export function octetsVersHex(octets: Uint8Array): string {
  let hex = '';
  for (const octet of octets) hex += HEX_OCTETS[octet] ?? '';
  return hex;
}
