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
  // The last piece waits for this: a journey can look at a transfer left half done.
  readonly retenue?: Promise<void>;
}

const PAUSE_MORCEAU_MS = 150;

async function envoyerParMorceaux(
  reponse: ServerResponse,
  corps: Buffer,
  site: ReponseSite | undefined,
): Promise<void> {
  const taille = Math.max(1, Math.ceil(corps.length / (site?.morceaux ?? 1)));
  let debut = 0;
  for (; debut + taille < corps.length; debut += taille) {
    reponse.write(corps.subarray(debut, debut + taille));
    await new Promise((r) => setTimeout(r, PAUSE_MORCEAU_MS));
  }
  await site?.retenue;
  reponse.end(corps.subarray(debut));
}

export interface ServeurMaj {
  readonly port: number;
  readonly demandes: string[];
  // Answers by path (query left out); an unknown path gets 404.
  repondre: (reponses: Readonly<Record<string, ReponseSite>>) => void;
  // The program's test hooks (read under "--automation" only): the maker's host reaches this site
  // and trusts its certificate, and installers handed to the opener are recorded, not run.
  readonly environnementProgramme: Readonly<Record<string, string>>;
  // The argument vectors the program gave the opener, oldest first.
  readonly lancements: () => Promise<string[][]>;
  readonly arreter: () => Promise<void>;
}

export const CHEMIN_MANIFESTE = '/wp-json/korvel/v2/update/manifest';
export const CHEMIN_MANIFESTE_SECOURS = '/index.php';

export async function lancerServeurMaj(): Promise<ServeurMaj> {
  const dossier = await mkdtemp(join(tmpdir(), 'korvel-site-maj-'));
  const cle = join(dossier, 'cle.pem');
  const certificat = join(dossier, 'certificat.pem');
  const lancements = join(dossier, 'lancements.jsonl');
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
      void envoyerParMorceaux(reponse, corps, trouvee);
    },
  );
  await new Promise<void>((resolve) => serveur.listen(0, '127.0.0.1', resolve));
  const { port } = serveur.address() as AddressInfo;
  return {
    port,
    demandes,
    repondre: (nouvelles) => {
      reponses = nouvelles;
    },
    environnementProgramme: {
      KORVEL_ESSAI_MAJ_AUTORITE: certificat,
      KORVEL_ESSAI_MAJ_RELAIS: `korvel.cg:443:127.0.0.1:${String(port)};www.korvel.cg:443:127.0.0.1:${String(port)}`,
      KORVEL_ESSAI_MAJ_LANCEMENTS: lancements,
    },
    lancements: async () => {
      const lignes = await readFile(lancements, 'utf8').catch(() => '');
      return lignes
        .split('\n')
        .filter((ligne) => ligne !== '')
        .map((ligne) => JSON.parse(ligne) as string[]);
    },
    arreter: async () => {
      serveur.closeAllConnections();
      await new Promise((resolve) => serveur.close(resolve));
      await rm(dossier, { recursive: true, force: true });
    },
  };
}
