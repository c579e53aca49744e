// A local HTTPS stand-in for the maker's update site: a certificate made for the run (for
// www.korvel.cg, korvel.cg and 127.0.0.1) and answers the journey sets per path as it goes.
import { execFileSync } from 'node:child_process';
import { mkdtemp, readFile, rm } from 'node:fs/promises';
import type { ServerResponse } from 'node:http';
import { createServer, type Server } from 'node:https';
import type { AddressInfo } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

export interface ReponseSite {
  readonly status: number;
  readonly corps: string | Buffer;
  readonly type?: string;
  // Sent in this many pieces with a pause between them, as over a slow line; one piece by default.
  readonly morceaux?: number;
}

const PAUSE_MORCEAU_MS = 150;

async function envoyerParMorceaux(reponse: ServerResponse, corps: Buffer, morceaux: number): Promise<void> {
  const taille = Math.max(1, Math.ceil(corps.length / morceaux));
  let debut = 0;
  for (; debut + taille < corps.length; debut += taille) {
    reponse.write(corps.subarray(debut, debut + taille));
    await new Promise((r) => setTimeout(r, PAUSE_MORCEAU_MS));
  }
  reponse.end(corps.subarray(debut));
}

export interface ServeurMaj {
  readonly port: number;
  // The certificate (PEM) a client is told to trust.
  readonly certificat: string;
  readonly demandes: string[];
  // Answers by path (query left out); an unknown path gets 404.
  repondre: (reponses: Readonly<Record<string, ReponseSite>>) => void;
  readonly arreter: () => Promise<void>;
}

export const CHEMIN_MANIFESTE = '/wp-json/korvel/v2/update/manifest';
export const CHEMIN_MANIFESTE_SECOURS = '/index.php';

export async function lancerServeurMaj(): Promise<ServeurMaj> {
  const dossier = await mkdtemp(join(tmpdir(), 'korvel-site-maj-'));
  const cle = join(dossier, 'cle.pem');
  const certificat = join(dossier, 'certificat.pem');
  execFileSync(
    'openssl',
    [
      'req',
      '-x509',
      '-nodes',
      '-days',
      '2',
      '-newkey',
      'ec',
      '-pkeyopt',
      'ec_paramgen_curve:prime256v1',
      '-keyout',
      cle,
      '-out',
      certificat,
      '-subj',
      '/CN=www.korvel.cg',
      '-addext',
      'subjectAltName=DNS:www.korvel.cg,DNS:korvel.cg,IP:127.0.0.1',
    ],
    { stdio: 'ignore' },
  );
  let reponses: Readonly<Record<string, ReponseSite>> = {};
  const demandes: string[] = [];
  const serveur: Server = createServer(
    { key: await readFile(cle), cert: await readFile(certificat) },
    (requete, reponse) => {
      const adresse = requete.url ?? '/';
      demandes.push(adresse);
      const trouvee = reponses[new URL(adresse, 'https://x').pathname];
      const corps = Buffer.from(trouvee?.corps ?? '');
      reponse.writeHead(trouvee?.status ?? 404, {
        'Content-Type': trouvee?.type ?? 'application/json',
        'Content-Length': corps.length,
        // The page asks from its own origin.
        'Access-Control-Allow-Origin': '*',
      });
      void envoyerParMorceaux(reponse, corps, trouvee?.morceaux ?? 1);
    },
  );
  await new Promise<void>((resolve) => serveur.listen(0, '127.0.0.1', resolve));
  return {
    port: (serveur.address() as AddressInfo).port,
    certificat: await readFile(certificat, 'utf8'),
    demandes,
    repondre: (nouvelles) => {
      reponses = nouvelles;
    },
    arreter: async () => {
      serveur.closeAllConnections();
      await new Promise((resolve) => serveur.close(resolve));
      await rm(dossier, { recursive: true, force: true });
    },
  };
}
