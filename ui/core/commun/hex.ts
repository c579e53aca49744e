// Lower-case hexadecimal of bytes, through a table: hashing a long journal calls this per entry.
const HEX_OCTETS = Array.from({ length: 256 }, (_, octet) => octet.toString(16).padStart(2, '0'));

export function octetsVersHex(octets: Uint8Array): string {
  let hex = '';
  for (const octet of octets) hex += HEX_OCTETS[octet] ?? '';
  return hex;
}

const HEX_VALIDE = /^(?:[0-9a-fA-F]{2})*$/;

// The bytes written in a hexadecimal text; undefined when the text is not whole bytes of hex digits.
export function hexVersOctets(hex: string): Uint8Array | undefined {
  if (!HEX_VALIDE.test(hex)) return undefined;
  const octets = new Uint8Array(hex.length / 2);
  for (let i = 0; i < octets.length; i++) octets[i] = Number.parseInt(hex.slice(2 * i, 2 * i + 2), 16);
  return octets;
}
