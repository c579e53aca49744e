// Standard base64 for the files the interface hands to the host or to the browser's download.

// String.fromCharCode takes its bytes as call arguments; slicing keeps large files (PDF, backups)
// under the engines' limit on the number of arguments.
export const TAILLE_TRANCHE_BASE64 = 32768;

export function octetsVersBase64(octets: Uint8Array): string {
  const morceaux: string[] = [];
  for (let debut = 0; debut < octets.length; debut += TAILLE_TRANCHE_BASE64) {
    morceaux.push(String.fromCharCode(...octets.subarray(debut, debut + TAILLE_TRANCHE_BASE64)));
  }
  return btoa(morceaux.join(''));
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
