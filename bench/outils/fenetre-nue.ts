// The floor of the program's start-up: a bare WebKitGTK window (fenetre-nue.c, built here with
// pkg-config) started and driven the same way as the program, and what both are measured by.
import { execFileSync } from 'node:child_process';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { ouvrirProgramme, type Affichage } from '../../ui/e2e/outils/fenetre';

// Resident memory (kB) of a process and all its descendants, read from /proc.
export function memoireArbre(racine: number): {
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

export function construireFenetreNue(dossier: string): string {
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

export interface Demarrage {
  premierAffichageMs: number;
  memoireKo: number;
  processus: string[];
}

// From the launch request to the first paint of the page, then the resident memory of the whole
// process tree once that page is complete: the same path for the program and for the bare window.
export async function mesurerDemarrage(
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
