// A measuring page (a folder with its script, mesures.ts) bundled and served over
// http://127.0.0.1, a secure context: WebCrypto and IndexedDB are there as in the program's window.
// Every page is the same empty document around its script.
import { execFileSync } from 'node:child_process';
import { mkdtemp, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { servirDossier } from '../../ui/e2e/outils/serveur-statique';

const DOSSIER_UI = fileURLToPath(new URL('../../ui', import.meta.url));
const CONFIGURATION = fileURLToPath(new URL('./vite.config.mjs', import.meta.url));

export interface PageMesure {
  adresse: string;
  arreter: () => Promise<void>;
}

export async function servirPageMesure(dossierPage: URL): Promise<PageMesure> {
  const sortie = await mkdtemp(join(tmpdir(), 'korvel-page-mesure-'));
  execFileSync('npx', ['vite', 'build', '--config', CONFIGURATION, '--outDir', sortie], {
    cwd: DOSSIER_UI,
    stdio: 'inherit',
    env: { ...process.env, KORVEL_PAGE_MESURE: fileURLToPath(dossierPage) },
  });
  await writeFile(
    join(sortie, 'index.html'),
    '<!doctype html><html lang="fr"><meta charset="utf-8"><title>Mesures</title>' +
      '<script type="module" src="./mesures.js"></script></html>',
  );
  const serveur = await servirDossier(sortie);
  return {
    adresse: serveur.adresse,
    arreter: async () => {
      await serveur.arreter();
      await rm(sortie, { recursive: true, force: true });
    },
  };
}
