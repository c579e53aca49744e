// The application's frame in the program's own window: one program per user, the way from the
// dashboard into a module and back, and the theme kept across a restart.
import { describe, expect, it } from 'vitest';
import { spawn } from 'node:child_process';
import { executerCommande, ouvrirProgramme, type SessionFenetre } from './outils/fenetre';
import { preparerPosteFenetre } from './outils/poste-fenetre';
import { PROGRAMME } from './outils/chemins';
import { entrerCommeProprietaireFenetre } from './outils/compte';
import { garderCapture } from './outils/captures';
import { ouvrirModuleFenetre } from './outils/coquille';

const TITRE_FENETRE = 'KORVEL Scenarel Pro';
const DELAI_FENETRE_MS = 30_000;

const poste = preparerPosteFenetre('coquille');

// The program's windows on the display: all of them, or only those a person can see.
async function fenetres(visibles: boolean): Promise<string[]> {
  const args = ['search', ...(visibles ? ['--onlyvisible'] : []), '--name', TITRE_FENETRE];
  const sortie = await executerCommande('xdotool', args, poste.affichage).catch(() => Buffer.from(''));
  return sortie.toString().split('\n').filter(Boolean);
}

async function attendreQue(condition: () => Promise<boolean>, quoi: string): Promise<void> {
  const fin = Date.now() + DELAI_FENETRE_MS;
  while (!(await condition())) {
    if (Date.now() > fin) throw new Error(`Attente dépassée : ${quoi}`);
    await new Promise((r) => setTimeout(r, 200));
  }
}

function lancer() {
  const processus = spawn(PROGRAMME, [], {
    env: { ...process.env, ...poste.environnement, ...poste.affichage.environnement },
    stdio: 'ignore',
  });
  const fin = new Promise<number | null>((resolve) => processus.once('exit', resolve));
  return { processus, fin };
}

describe('le programme dans sa fenêtre', () => {
  it('un second lancement ramène la fenêtre ouverte au premier plan au lieu d’en ouvrir une autre', async () => {
    const premier = lancer();
    try {
      await attendreQue(async () => (await fenetres(true)).length > 0, 'la première fenêtre');
      const [fenetre] = await fenetres(true);
      await executerCommande('xdotool', ['windowminimize', '--sync', fenetre ?? ''], poste.affichage);
      await attendreQue(async () => (await fenetres(true)).length === 0, 'la fenêtre réduite');
      const avant = await fenetres(false);

      const second = lancer();
      expect(await second.fin).toBe(0);
      await attendreQue(async () => (await fenetres(true)).includes(fenetre ?? ''), 'la fenêtre ramenée');
      expect(await fenetres(false)).toEqual(avant);
      expect(premier.processus.exitCode).toBeNull();
    } finally {
      premier.processus.kill('SIGTERM');
      await premier.fin;
    }
  });

  async function avecProgramme(action: (fenetre: SessionFenetre) => Promise<void>): Promise<void> {
    const fenetre = await ouvrirProgramme(poste);
    try {
      await entrerCommeProprietaireFenetre(fenetre);
      await action(fenetre);
    } finally {
      await fenetre.fermer();
    }
  }

  const ECRAN = "document.querySelector('.korvel-application')?.getAttribute('data-ecran')";

  it('démarrage → tableau de bord → un module → retour, puis le thème sombre survit au redémarrage', async () => {
    await avecProgramme(async (fenetre) => {
      expect(await fenetre.executer<string>(`return ${ECRAN};`)).toBe('accueil');
      expect(await fenetre.executer<string>('return document.documentElement.dataset.theme;')).toBe('clair');
      await garderCapture('fenetre-accueil-clair', await fenetre.capture());
      await ouvrirModuleFenetre(fenetre, 'module3');
      await garderCapture('fenetre-module-clair', await fenetre.capture());
      // The browser's own back, as the mouse's back button would give it.
      await fenetre.executer('history.back(); return true;');
      await fenetre.attendre(`${ECRAN} === 'accueil'`);
      await fenetre.executer('history.back(); return true;');
      await fenetre.attendre(`${ECRAN} === 'accueil'`);
      expect(await fenetre.executer<string>('return location.href;')).toBe('korvel://app/index.html');
      await fenetre.cliquer('button[aria-label="Changer de thème"]');
      await fenetre.attendre("document.documentElement.dataset.theme === 'sombre'");
    });
    await avecProgramme(async (fenetre) => {
      expect(await fenetre.executer<string>('return document.documentElement.dataset.theme;')).toBe('sombre');
      await garderCapture('fenetre-accueil-sombre', await fenetre.capture());
      await ouvrirModuleFenetre(fenetre, 'module3');
      await garderCapture('fenetre-module-sombre', await fenetre.capture());
    });
  });
});
