// Serves the module test bench (e2e/banc) with Vite's development server: every module reachable
// by address, without waiting for the application shell.
import { createServer, type ViteDevServer } from 'vite';
import { resolve } from 'node:path';
import { RACINE_DEPOT } from './chemins';

const RACINE_UI = resolve(RACINE_DEPOT, 'ui');

export interface Banc {
  adresseModule: (idModule: string) => string;
  arreter: () => Promise<void>;
}

export async function demarrerBanc(): Promise<Banc> {
  const serveur: ViteDevServer = await createServer({
    root: RACINE_UI,
    configFile: resolve(RACINE_UI, 'vite.config.ts'),
    logLevel: 'error',
    server: { host: '127.0.0.1', port: 0, strictPort: false, hmr: false },
  });
  await serveur.listen();
  const base = serveur.resolvedUrls?.local[0] ?? '';
  return {
    adresseModule: (idModule) => `${base}e2e/banc/index.html?module=${idModule}`,
    arreter: () => serveur.close(),
  };
}
