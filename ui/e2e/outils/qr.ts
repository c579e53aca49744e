// A QR code read the way a phone's camera reads it: the image as pixels, decoded by Debian's
// zbarimg. The SVG is drawn at its own size by librsvg, as small as the screen shows it.
import { execFile } from 'node:child_process';
import { mkdtemp, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { promisify } from 'node:util';

const executer = promisify(execFile);

/**
 * The bytes the code in a PNG carries. `-Sbinary` hands them over untouched: without it zbar
 * guesses their character set, and it takes a short UTF-8 text with one accent for Shift JIS.
 */
export async function lireQrPng(chemin: string): Promise<Buffer> {
  const { stdout } = await executer('zbarimg', ['--quiet', '--raw', '-Sbinary', chemin], { encoding: 'buffer' });
  return stdout;
}

/** The bytes the code drawn by an SVG document carries. */
export async function lireQrSvg(svg: string): Promise<Buffer> {
  const dossier = await mkdtemp(join(tmpdir(), 'korvel-qr-'));
  try {
    const source = join(dossier, 'code.svg');
    const image = join(dossier, 'code.png');
    await writeFile(source, svg);
    await executer('rsvg-convert', ['--output', image, source]);
    return await lireQrPng(image);
  } finally {
    await rm(dossier, { recursive: true, force: true });
  }
}
