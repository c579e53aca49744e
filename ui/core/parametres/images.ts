// Letterhead images (logo, signature, stamp) are stored inside the structure as data URLs and
// travel in every backup and snapshot, so only real images of a reasonable size are accepted.
// The file's own bytes decide its type: a renamed document is refused, and the data URL carries
// the type that was recognised, never the one the file claimed.
import { octetsVersBase64 } from '../hote/base64';

export const TAILLE_MAX_IMAGE_OCTETS = 2 * 1024 * 1024;

// Enough of the start of a file to recognise the four formats, an SVG's XML prologue included.
const OCTETS_EXAMINES = 1024;

export const MESSAGE_IMAGE_ILLISIBLE = 'Impossible de charger ce fichier image.';
export const MESSAGE_IMAGE_FORMAT =
  "Ce fichier n'est pas une image PNG, JPEG, WebP ou SVG : choisissez un autre fichier.";
export const MESSAGE_IMAGE_TROP_LOURDE = 'Image trop lourde (2 Mo au maximum) : choisissez un fichier plus léger.';

export const TYPES_IMAGE_ACCEPTES = '.png,.jpg,.jpeg,.webp,.svg,image/png,image/jpeg,image/webp,image/svg+xml';

export type TypeImage = 'image/png' | 'image/jpeg' | 'image/webp' | 'image/svg+xml';

function commencePar(octets: Uint8Array, signature: readonly number[], decalage = 0): boolean {
  return signature.every((octet, rang) => octets[decalage + rang] === octet);
}

const ascii = (texte: string) => Array.from(new TextEncoder().encode(texte));

// An SVG is text whose first element, after an optional XML declaration, comments and doctype, is <svg.
const DEBUT_SVG = /^\uFEFF?\s*(<\?xml[^>]*\?>\s*)?(<!--[\s\S]*?-->\s*|<!DOCTYPE[^>]*>\s*)*<svg[\s>/]/i;

export function typeImage(octets: Uint8Array): TypeImage | undefined {
  if (commencePar(octets, [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a])) return 'image/png';
  if (commencePar(octets, [0xff, 0xd8, 0xff])) return 'image/jpeg';
  if (commencePar(octets, ascii('RIFF')) && commencePar(octets, ascii('WEBP'), 8)) return 'image/webp';
  const debut = new TextDecoder('utf-8', { fatal: false }).decode(octets.subarray(0, OCTETS_EXAMINES));
  if (DEBUT_SVG.test(debut)) return 'image/svg+xml';
  return undefined;
}

export type ResultatImage = { ok: true; dataUrl: string } | { ok: false; message: string };

export function imageEnDataUrl(octets: Uint8Array): ResultatImage {
  if (octets.length > TAILLE_MAX_IMAGE_OCTETS) return { ok: false, message: MESSAGE_IMAGE_TROP_LOURDE };
  const type = typeImage(octets);
  if (!type) return { ok: false, message: MESSAGE_IMAGE_FORMAT };
  return { ok: true, dataUrl: `data:${type};base64,${octetsVersBase64(octets)}` };
}

// The size is checked before reading, so that a huge file is never loaded into memory.
export async function lireImage(fichier: Pick<Blob, 'size' | 'arrayBuffer'>): Promise<ResultatImage> {
  if (fichier.size > TAILLE_MAX_IMAGE_OCTETS) return { ok: false, message: MESSAGE_IMAGE_TROP_LOURDE };
  let octets: Uint8Array;
  try {
    octets = new Uint8Array(await fichier.arrayBuffer());
  } catch {
    return { ok: false, message: MESSAGE_IMAGE_ILLISIBLE };
  }
  return imageEnDataUrl(octets);
}
