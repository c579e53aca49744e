// Standard base64 for the files the interface hands to the host or to the browser's download.

const ALPHABET = new TextEncoder().encode('ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/');
const EGAL = 61;

// Written out as ASCII bytes, then decoded into one string at once: a backup's envelope reaches
// tens of megabytes, where building a binary string for btoa took ten times as long.
export function octetsVersBase64(octets: Uint8Array): string {
  const n = octets.length;
  const sortie = new Uint8Array(Math.ceil(n / 3) * 4);
  let j = 0;
  let i = 0;
  for (; i + 2 < n; i += 3, j += 4) {
    const v = ((octets[i] ?? 0) << 16) | ((octets[i + 1] ?? 0) << 8) | (octets[i + 2] ?? 0);
    sortie[j] = ALPHABET[v >> 18] ?? EGAL;
    sortie[j + 1] = ALPHABET[(v >> 12) & 63] ?? EGAL;
    sortie[j + 2] = ALPHABET[(v >> 6) & 63] ?? EGAL;
    sortie[j + 3] = ALPHABET[v & 63] ?? EGAL;
  }
  if (i < n) {
    const deux = i + 1 < n;
    const v = ((octets[i] ?? 0) << 16) | ((deux ? (octets[i + 1] ?? 0) : 0) << 8);
    sortie[j] = ALPHABET[v >> 18] ?? EGAL;
    sortie[j + 1] = ALPHABET[(v >> 12) & 63] ?? EGAL;
    sortie[j + 2] = deux ? (ALPHABET[(v >> 6) & 63] ?? EGAL) : EGAL;
    sortie[j + 3] = EGAL;
  }
  return new TextDecoder().decode(sortie);
}

export function texteVersBase64(texte: string): string {
  return octetsVersBase64(new TextEncoder().encode(texte));
}

// Throws on a character outside the alphabet; white space is tolerated.
export function base64VersOctets(base64: string): Uint8Array<ArrayBuffer> {
  const binaire = atob(base64);
  const octets = new Uint8Array(binaire.length);
  for (let i = 0; i < binaire.length; i++) octets[i] = binaire.charCodeAt(i);
  return octets;
}
