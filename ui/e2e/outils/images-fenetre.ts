// Grabs of the program's window compared as pixels: ImageMagick's binary PPM (a short text header,
// then the rows of RGB bytes), turned into PNG once a grab is kept.
import { spawn } from 'node:child_process';

// The overlay scrollbar along the window's right edge is the toolkit's, not the page's: it shows
// after a scroll or a change of the page's height and fades out over a second, several on a busy
// machine, while the page itself stands still.
const LARGEUR_BARRE_SUPERPOSEE = 16;
const OCTETS_PAR_PIXEL = 3;
const ENTETE_PPM = /^P6\s+(\d+)\s+(\d+)\s+255\s/;
const LONGUEUR_MAX_ENTETE = 64;

interface ImageBrute {
  readonly largeur: number;
  readonly hauteur: number;
  readonly debut: number;
  readonly octets: Buffer;
}

export function lirePpm(octets: Buffer): ImageBrute {
  const entete = ENTETE_PPM.exec(octets.subarray(0, LONGUEUR_MAX_ENTETE).toString('latin1'));
  if (!entete) throw new Error('Capture de la fenêtre illisible (PPM attendu).');
  const largeur = Number(entete[1]);
  const hauteur = Number(entete[2]);
  const debut = entete[0].length;
  if (octets.length < debut + largeur * hauteur * OCTETS_PAR_PIXEL) throw new Error('Capture de la fenêtre tronquée.');
  return { largeur, hauteur, debut, octets };
}

// The same page in both grabs: every pixel equal, the overlay scrollbar's strip aside.
export function memePage(a: ImageBrute, b: ImageBrute): boolean {
  if (a.largeur !== b.largeur || a.hauteur !== b.hauteur) return false;
  const ligne = a.largeur * OCTETS_PAR_PIXEL;
  const compares = Math.max(0, a.largeur - LARGEUR_BARRE_SUPERPOSEE) * OCTETS_PAR_PIXEL;
  for (let rang = 0; rang < a.hauteur; rang += 1) {
    const debutA = a.debut + rang * ligne;
    const debutB = b.debut + rang * ligne;
    if (a.octets.compare(b.octets, debutB, debutB + compares, debutA, debutA + compares) !== 0) return false;
  }
  return true;
}

export function enPng(image: ImageBrute): Promise<Buffer> {
  return new Promise((resolve, reject) => {
    const conversion = spawn('convert', ['ppm:-', 'png:-'], { stdio: ['pipe', 'pipe', 'ignore'] });
    const morceaux: Buffer[] = [];
    conversion.stdout.on('data', (morceau: Buffer) => morceaux.push(morceau));
    conversion.once('error', reject);
    conversion.once('exit', (code) => {
      if (code === 0) resolve(Buffer.concat(morceaux));
      else reject(new Error(`convert s'est arrêté (code ${String(code)})`));
    });
    conversion.stdin.end(image.octets);
  });
}
