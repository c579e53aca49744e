// Start-up figures of the real program: time to the first paint of the page and resident memory of
// the program and its web view processes, each as a ratio to a bare WebKitGTK window (fenetre-nue.c)
// started the same way in the same run (targets: 1.5 × the time, 1.3 × the memory); and the size
// of the start-up bundle. Needs the built program. Run: cd ui && npm run bench -- demarrage
import { readdir, readFile, mkdtemp, rm } from 'node:fs/promises';
import { brotliCompressSync, constants } from 'node:zlib';
import { execFileSync } from 'node:child_process';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { demarrerAffichage, ouvrirProgramme, type Affichage } from '../../ui/e2e/outils/fenetre';
import { DOSSIER_DIST, PROGRAMME } from '../../ui/e2e/outils/chemins';
import { comparer } from '../outils/verdict';

const ESSAIS = 10;

// Resident memory (kB) of a process and all its descendants, read from /proc.
function memoireArbre(racine: number): {
  processus: string[];
  totalKo: number;
} {
  const sortie = execFileSync('ps', ['-eo', 'pid=,ppid=,rss=,comm=']).toString();
  const lignes = sortie
    .trim()
    .split('\n')
    .map((l) => l.trim().split(/\s+/))
    .map(([pid, ppid, rss, comm]) => ({
      pid: Number(pid),
      ppid: Number(ppid),
      rss: Number(rss),
      comm: comm ?? '',
    }));
  const retenus = new Set([racine]);
  for (let ajoute = true; ajoute;) {
    ajoute = false;
    for (const l of lignes)
      if (retenus.has(l.ppid) && !retenus.has(l.pid)) {
        retenus.add(l.pid);
        ajoute = true;
      }
  }
  const membres = lignes.filter((l) => retenus.has(l.pid));
  return {
    processus: membres.map((l) => `${l.comm} ${Math.round(l.rss / 1024)} Mo`),
    totalKo: membres.reduce((s, l) => s + l.rss, 0),
  };
}

const SOURCE_FENETRE_NUE = fileURLToPath(new URL('./fenetre-nue.c', import.meta.url));

function construireFenetreNue(dossier: string): string {
  const binaire = join(dossier, 'fenetre-nue');
  const options = execFileSync('pkg-config', ['--cflags', '--libs', 'webkit2gtk-4.1', 'gtk+-3.0'])
    .toString()
    .trim()
    .split(/\s+/);
  execFileSync('cc', ['-O2', '-Wall', '-Wextra', '-Werror', SOURCE_FENETRE_NUE, '-o', binaire, ...options], {
    stdio: 'inherit',
  });
  return binaire;
}

interface Demarrage {
  premierAffichageMs: number;
  memoireKo: number;
  processus: string[];
}

// From the launch request to the first paint of the page, then the resident memory of the whole
// process tree once that page is complete: the same path for the program and for the bare window.
async function mesurerDemarrage(
  affichage: Affichage,
  programme: string,
  environnement: Record<string, string>,
): Promise<Demarrage> {
  const debut = Date.now();
  const fenetre = await ouvrirProgramme({
    affichage,
    environnement,
    programme,
  });
  try {
    await fenetre.attendre("performance.getEntriesByType('paint').length > 0");
    const premierAffichage = await fenetre.executer<number>(`
      const peinture = performance.getEntriesByType('paint').find((e) => e.name === 'first-contentful-paint')
        ?? performance.getEntriesByType('paint')[0];
      return performance.timeOrigin + (peinture ? peinture.startTime : performance.now());`);
    await fenetre.attendre("document.readyState === 'complete'");
    const pid = Number(execFileSync('pgrep', ['-n', '-f', programme]).toString().trim());
    const memoire = memoireArbre(pid);
    return {
      premierAffichageMs: premierAffichage - debut,
      memoireKo: memoire.totalKo,
      processus: memoire.processus,
    };
  } finally {
    await fenetre.fermer();
  }
}

test('taille du paquet de démarrage (script + feuille de style, Brotli)', async () => {
  const fichiers = (await readdir(join(DOSSIER_DIST, 'assets'))).filter((f) => /^index-.*\.(js|css)$/.test(f));
  let total = 0;
  for (const fichier of fichiers) {
    const octets = await readFile(join(DOSSIER_DIST, 'assets', fichier));
    const compresse = brotliCompressSync(octets, {
      params: { [constants.BROTLI_PARAM_QUALITY]: 11 },
    }).length;
    total += compresse;
    console.log(`${fichier} : ${octets.length} o, ${compresse} o en Brotli`);
  }
  console.log(`Paquet de démarrage : ${(total / 1024).toFixed(1)} Ko en Brotli (cible < 80 Ko)`);
});

test('du lancement au premier affichage, et mémoire, rapportés à une fenêtre nue', async () => {
  const dossier = await mkdtemp(join(tmpdir(), 'korvel-bench-'));
  const fenetreNue = construireFenetreNue(dossier);
  const affichage = await demarrerAffichage();
  const nous: Demarrage[] = [];
  const nue: Demarrage[] = [];
  try {
    // Interleaved, so that a busy moment of the shared machine weighs on both alike.
    for (let essai = 0; essai < ESSAIS; essai++) {
      nous.push(
        await mesurerDemarrage(affichage, PROGRAMME, {
          LOCALAPPDATA: join(dossier, 'local'),
        }),
      );
      nue.push(
        await mesurerDemarrage(affichage, fenetreNue, {
          LOCALAPPDATA: join(dossier, 'nue'),
        }),
      );
    }
  } finally {
    await affichage.arreter();
    await rm(dossier, { recursive: true, force: true });
  }
  const temps = (d: Demarrage[]) => d.map((e) => e.premierAffichageMs);
  const memoire = (d: Demarrage[]) => d.map((e) => e.memoireKo / 1024);
  console.log(`Lancement → premier affichage, programme : ${temps(nous).map(Math.round).join(', ')} ms`);
  console.log(`Lancement → premier affichage, fenêtre nue : ${temps(nue).map(Math.round).join(', ')} ms`);
  console.log(`Mémoire résidente du programme : ${nous.at(-1)?.processus.join(', ') ?? ''}`);
  console.log(`Mémoire résidente de la fenêtre nue : ${nue.at(-1)?.processus.join(', ') ?? ''}`);
  comparer('démarrage : lancement → premier affichage / fenêtre nue', temps(nous), temps(nue), 1.5);
  comparer('démarrage : mémoire résidente / fenêtre nue', memoire(nous), memoire(nue), 1.3, 'Mo');
});
