// Serves the built interface the way the program's asset table does: any unknown path answers
// the page, so the interface's own routes work in a plain browser too.
import { createServer, type Server } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize } from 'node:path';
import type { AddressInfo } from 'node:net';

const TYPES: Record<string, string> = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.ico': 'image/x-icon',
};

async function lireAvecRepli(racine: string, fichier: string): Promise<{ fichier: string; contenu: Buffer }> {
  try {
    return { fichier, contenu: await readFile(join(racine, fichier)) };
  } catch {
    return { fichier: 'index.html', contenu: await readFile(join(racine, 'index.html')) };
  }
}

export interface ServeurStatique {
  adresse: string;
  arreter: () => Promise<void>;
}

// `transformer` lets a journey serve a file changed on the way (a build constant replaced).
export async function servirDossier(
  racine: string,
  transformer: (fichier: string, contenu: Buffer) => Buffer = (_, contenu) => contenu,
): Promise<ServeurStatique> {
  const serveur: Server = createServer((requete, reponse) => {
    const chemin = normalize(decodeURIComponent(new URL(requete.url ?? '/', 'http://x').pathname));
    const demande = chemin.includes('..') || chemin === '/' ? 'index.html' : chemin.slice(1);
    void lireAvecRepli(racine, demande).then(
      ({ fichier, contenu }) => {
        reponse.writeHead(200, { 'Content-Type': TYPES[extname(fichier)] ?? 'application/octet-stream' });
        reponse.end(transformer(fichier, contenu));
      },
      () => reponse.writeHead(404).end(),
    );
  });
  await new Promise<void>((resolve) => serveur.listen(0, '127.0.0.1', resolve));
  const { port } = serveur.address() as AddressInfo;
  return {
    adresse: `http://127.0.0.1:${port}`,
    arreter: () =>
      new Promise((resolve) =>
        serveur.close(() => {
          resolve();
        }),
      ),
  };
}
