// The Debian package as a user meets it: installed with dpkg, the program started from its menu
// entry under a private X display, then removed without a trace. It changes the machine's
// packages, so it runs only when the test command names the package to try (KORVEL_PAQUET_DEBIAN).
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { execFile, spawn } from 'node:child_process';
import { access, mkdtemp, readFile, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { promisify } from 'node:util';
import { demarrerAffichage, ouvrirProgramme, type Affichage } from './outils/fenetre';

const executerFichier = promisify(execFile);
const PAQUET = process.env.KORVEL_PAQUET_DEBIAN;
const NOM_PAQUET = 'korvel-scenarel';
const ENTREE_MENU = `/usr/share/applications/${NOM_PAQUET}.desktop`;
// The package lives in the machine's /usr, which every copy of the test command on this machine
// shares: one copy holds this lock from installation to removal, so another's removal never takes
// the files from under its checks.
const VERROU_PAQUET = '/tmp/korvel-paquet-debian.lock';

async function existe(chemin: string): Promise<boolean> {
  return access(chemin).then(
    () => true,
    () => false,
  );
}

// The program of a menu entry: its Exec line without the field codes ("%U" and the like).
function programmeDuMenu(entree: string): string {
  const exec = /^Exec=(.*)$/m.exec(entree)?.[1] ?? '';
  return exec.replace(/\s+%[a-zA-Z]/g, '').trim();
}

// Held until the returned function runs, or until this process ends (its pipe then closes).
async function prendreVerrou(chemin: string): Promise<() => Promise<void>> {
  const porteur = spawn('flock', ['--exclusive', chemin, 'sh', '-c', 'echo pris && exec cat'], {
    stdio: ['pipe', 'pipe', 'ignore'],
  });
  const fin = new Promise<void>((resolve) =>
    porteur.once('exit', () => {
      resolve();
    }),
  );
  await new Promise<void>((resolve, reject) => {
    porteur.stdout.once('data', () => {
      resolve();
    });
    porteur.once('exit', (code) => {
      reject(new Error(`flock s'est arrêté (code ${String(code)})`));
    });
  });
  return async () => {
    porteur.stdin.end();
    await fin;
  };
}

describe.skipIf(PAQUET === undefined)('le paquet Debian', () => {
  let affichage: Affichage;
  let dossier: string;
  let fichiers: string[] = [];
  let rendreVerrou: () => Promise<void> = () => Promise.resolve();

  beforeAll(async () => {
    rendreVerrou = await prendreVerrou(VERROU_PAQUET);
    // dpkg refuses to run while another installation holds its lock: the machine's one apt lock
    // keeps the two apart.
    await executerFichier('flock', ['/tmp/apt.lock', 'dpkg', '-i', PAQUET ?? '']);
    fichiers = (await executerFichier('dpkg', ['-L', NOM_PAQUET])).stdout.split('\n').filter(Boolean);
    affichage = await demarrerAffichage();
    dossier = await mkdtemp(join(tmpdir(), 'korvel-paquet-'));
  });

  afterAll(async () => {
    await affichage.arreter();
    await rm(dossier, { recursive: true, force: true });
    await executerFichier('flock', ['/tmp/apt.lock', 'dpkg', '-r', NOM_PAQUET]).catch(() => undefined);
    await rendreVerrou();
  });

  it('installe un programme que son entrée de menu démarre', async () => {
    expect(fichiers).toEqual(expect.arrayContaining(['/usr/bin/korvel-scenarel', ENTREE_MENU]));
    await executerFichier('desktop-file-validate', [ENTREE_MENU]);
    const entree = await readFile(ENTREE_MENU, 'utf8');
    expect(entree).toMatch(/^Name=KORVEL Scenarel Pro$/m);
    expect(entree).toMatch(/^Icon=korvel-scenarel$/m);
    expect(await existe('/usr/share/icons/hicolor/256x256/apps/korvel-scenarel.png')).toBe(true);
    const programme = programmeDuMenu(entree);
    expect(programme).toBe('/usr/bin/korvel-scenarel');

    const fenetre = await ouvrirProgramme({
      affichage,
      environnement: { LOCALAPPDATA: join(dossier, 'local'), USERPROFILE: join(dossier, 'profil'), TMPDIR: dossier },
      programme,
    });
    try {
      await fenetre.attendre(`document.querySelector('#root')?.childElementCount > 0`);
      expect(await fenetre.executer<string>('return document.title;')).toBe('KORVEL Scenarel Pro');
      const statut = await fenetre.executerAsync<string>(
        'const fin = arguments[arguments.length - 1]; window.__KORVEL__.core.invoke("etat_serveur_wifi", {}).then(fin);',
      );
      expect(JSON.parse(statut)).toMatchObject({ actif: false, port: 47820 });
    } finally {
      await fenetre.fermer();
    }
  });

  it('se retire sans laisser de fichier', async () => {
    await executerFichier('flock', ['/tmp/apt.lock', 'dpkg', '-r', NOM_PAQUET]);
    const statut = await executerFichier('dpkg-query', ['-W', '-f=${Status}', NOM_PAQUET]).then(
      ({ stdout }) => stdout,
      () => 'absent',
    );
    expect(statut).not.toMatch(/install ok installed/);
    const restants = [];
    for (const fichier of fichiers) {
      if (fichier.startsWith('/usr/bin/') || fichier.endsWith('.desktop') || fichier.endsWith('.png')) {
        if (await existe(fichier)) restants.push(fichier);
      }
    }
    expect(restants).toEqual([]);
  });
});
