// The update download in the real window: the host fetches an installer from a local HTTPS server
// standing in for the maker's site, pushes its progress to the page, and hands the verified file
// to the opener (recorded here instead of run).
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { createHash } from 'node:crypto';
import { readFile } from 'node:fs/promises';
import { join } from 'node:path';
import { ouvrirProgramme } from './outils/fenetre';
import { preparerPosteFenetre } from './outils/poste-fenetre';
import { lancerServeurMaj, type ServeurMaj } from './outils/serveur-maj';

const TAILLE_INSTALLEUR = 256 * 1024;
const INSTALLEUR = Buffer.alloc(TAILLE_INSTALLEUR, 7);
INSTALLEUR.write('MZ', 0, 'latin1');
const EMPREINTE = createHash('sha256').update(INSTALLEUR).digest('hex');

const poste = preparerPosteFenetre('telechargement');
let site: ServeurMaj;
let environnement: Record<string, string>;

beforeAll(async () => {
  site = await lancerServeurMaj();
  // In pieces, as over a slow line, so that the page sees the file grow.
  site.repondre({
    '/telechargements/installeur.exe': {
      status: 200,
      corps: INSTALLEUR,
      type: 'application/octet-stream',
      morceaux: 8,
    },
  });
  environnement = { ...poste.environnement, ...site.environnementProgramme };
});

afterAll(async () => {
  await site.arreter();
});

interface Progression {
  recu_octets: number;
  total_octets: number;
}

describe('le téléchargement d’une mise à jour dans la fenêtre', () => {
  it('montre la progression réelle et confie l’installeur vérifié à l’ouverture du système', async () => {
    const fenetre = await ouvrirProgramme({ affichage: poste.affichage, environnement });
    try {
      await fenetre.attendre('window.__KORVEL__ !== undefined');
      const reponse = await fenetre.executerAsync<string>(
        `const fin = arguments[arguments.length - 1];
        window.__progression = [];
        window.addEventListener('korvel-maj-progression', (e) => window.__progression.push(e.detail));
        window.__KORVEL__.core
          .invoke('telecharger_et_lancer_maj_exe', {
            url: 'https://www.korvel.cg/telechargements/installeur.exe',
            nomFichier: 'setup.exe',
            sha256Attendu: arguments[0],
          })
          .then(fin, (e) => fin('refus : ' + e.message));`,
        EMPREINTE,
      );
      const chemin = join(poste.dossier, 'local', 'KORVEL', 'updates', 'setup.exe');
      expect(JSON.parse(reponse)).toMatchObject({ ok: true, path: chemin, sha256: EMPREINTE });
      // Events and the answer travel separately to the page: the last event may follow the answer.
      await fenetre.attendre(`window.__progression.at(-1)?.recu_octets === ${TAILLE_INSTALLEUR}`);
      const progression = await fenetre.executer<Progression[]>('return window.__progression;');

      const recus = progression.map((p) => p.recu_octets);
      expect(recus.filter((recu) => recu > 0 && recu < TAILLE_INSTALLEUR).length).toBeGreaterThan(0);
      expect(recus).toEqual([...recus].sort((a, b) => a - b));
      expect(progression.at(-1)).toEqual({ recu_octets: TAILLE_INSTALLEUR, total_octets: TAILLE_INSTALLEUR });

      expect(await site.lancements()).toEqual([['xdg-open', chemin]]);
      expect((await readFile(chemin)).equals(INSTALLEUR)).toBe(true);
    } finally {
      await fenetre.fermer();
    }
  });
});
