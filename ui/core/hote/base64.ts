// Standard base64 for the files the interface hands to the host or to the browser's download.

const ALPHABET = new TextEncoder().encode('ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/');
const EGAL = 61;

// Each 12 bits give two characters, looked up at once in this table of the 4096 pairs; the
// second character sits in the high byte, so that a little-endian 16-bit write puts it second.
const PAIRES = new Uint16Array(4096);
for (let douze = 0; douze < 4096; douze++) {
  PAIRES[douze] = (ALPHABET[douze >> 6] ?? EGAL) | ((ALPHABET[douze & 63] ?? EGAL) << 8);
}
const PETIT_BOUTISTE = new Uint8Array(Uint16Array.of(1).buffer)[0] === 1;

// The engine's own codec where it has one (a backup's envelope reaches tens of megabytes, and it
// is several times faster than any loop in the page); older web views take the loops below.
interface CodecNatif {
  toBase64?: (this: Uint8Array) => string;
}
interface DecodeurNatif {
  fromBase64?: (texte: string) => Uint8Array<ArrayBuffer>;
}
const versBase64Natif = (Uint8Array.prototype as CodecNatif).toBase64;
const depuisBase64Natif = (Uint8Array as DecodeurNatif).fromBase64;

export function octetsVersBase64(octets: Uint8Array): string {
  return versBase64Natif ? versBase64Natif.call(octets) : octetsVersBase64Boucle(octets);
}

// Written out as ASCII bytes, then decoded into one string at once: building a binary string for
// btoa took ten times as long.
export function octetsVersBase64Boucle(octets: Uint8Array): string {
  const n = octets.length;
  const sortie = new Uint8Array(Math.ceil(n / 3) * 4);
  const paires = new Uint16Array(sortie.buffer);
  let i = 0;
  if (PETIT_BOUTISTE) {
    for (let j = 0; i + 2 < n; i += 3, j += 2) {
      const v = ((octets[i] ?? 0) << 16) | ((octets[i + 1] ?? 0) << 8) | (octets[i + 2] ?? 0);
      paires[j] = PAIRES[v >> 12] ?? 0;
      paires[j + 1] = PAIRES[v & 4095] ?? 0;
    }
  }
  let j = (i / 3) * 4;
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
  if (depuisBase64Natif) return depuisBase64Natif(base64);
  const binaire = atob(base64);
  const octets = new Uint8Array(binaire.length);
  for (let i = 0; i < binaire.length; i++) octets[i] = binaire.charCodeAt(i);
  return octets;
}
