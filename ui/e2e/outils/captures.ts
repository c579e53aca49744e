// Screenshots kept after a run for a person to look at (build/captures/).
import { mkdir, writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import { RACINE_DEPOT } from './chemins';

export const LARGEURS_ECRAN = [390, 800, 1280] as const;
const DOSSIER = join(RACINE_DEPOT, 'build/captures');

export async function garderCapture(nom: string, image: Buffer): Promise<string> {
  await mkdir(DOSSIER, { recursive: true });
  const chemin = join(DOSSIER, `${nom}.png`);
  await writeFile(chemin, image);
  return chemin;
}
