// The QR code of an invitation message's link, for a team member's phone to scan off the screen.
import { construireMatrice } from './matrice';
import { motsDeCode } from './mots-de-code';
import { adresseSvg, svgQr } from './svg';
import { OCTETS_MAX, versionPour } from './versions';

const TAILLE_PAR_DEFAUT = 220;

/**
 * The text's UTF-8 bytes, cut to what the largest version holds. The cut falls before a
 * character it would split: a half character makes the bytes invalid UTF-8, and a reader that
 * finds them so guesses another character set and garbles every accent of the text.
 */
export function octetsDuTexte(texte: string): Uint8Array {
  const octets = new TextEncoder().encode(texte);
  if (octets.length <= OCTETS_MAX) return octets;
  let fin = OCTETS_MAX;
  // Continuation bytes are 10xxxxxx; the character they belong to starts before them.
  while (fin > 0 && ((octets[fin] ?? 0) & 0xc0) === 0x80) fin--;
  return octets.subarray(0, fin);
}

/** A data address of the SVG image of the text's QR code, `taille` pixels square. */
export function qrCodeInvitation(texte: string, taille = TAILLE_PAR_DEFAUT): string {
  const octets = octetsDuTexte(texte);
  const version = versionPour(octets.length);
  return adresseSvg(svgQr(construireMatrice(version, motsDeCode(octets, version)), taille));
}
