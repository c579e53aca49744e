// A PDF read the way a person's tools read it: poppler's pdfinfo, pdftotext and pdffonts.
import { execFile } from 'node:child_process';
import { promisify } from 'node:util';

const executer = promisify(execFile);

export interface PdfLu {
  readonly pages: number;
  /** "595.28 x 841.89" for A4 portrait. */
  readonly taillePage: string;
  /** The text of each page, in layout order. */
  readonly textes: readonly string[];
  readonly polices: string;
}

async function sortie(programme: string, args: string[]): Promise<string> {
  return (await executer(programme, args, { maxBuffer: 32 * 1024 * 1024 })).stdout;
}

export async function lirePdf(chemin: string): Promise<PdfLu> {
  const info = await sortie('pdfinfo', [chemin]);
  const pages = Number(/^Pages:\s+(\d+)/mu.exec(info)?.[1] ?? 0);
  const taillePage = /^Page size:\s+([\d.]+ x [\d.]+)/mu.exec(info)?.[1] ?? '';
  const textes = await Promise.all(
    Array.from({ length: pages }, (_, i) =>
      sortie('pdftotext', ['-layout', '-f', String(i + 1), '-l', String(i + 1), chemin, '-']),
    ),
  );
  return { pages, taillePage, textes, polices: await sortie('pdffonts', [chemin]) };
}

/** Page images for a person to look at, beside the screenshots. */
export async function rendrePages(chemin: string, prefixe: string): Promise<void> {
  await executer('pdftoppm', ['-png', '-r', '60', chemin, prefixe]);
}
