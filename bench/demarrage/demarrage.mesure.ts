// Start-up figures of the real program: time to the first paint of the page and resident memory of
// the program and its web view processes, each as a ratio to a bare WebKitGTK window (outils/fenetre-nue.c)
// started the same way in the same run (targets: 1.5 × the time, 1.3 × the memory); and the size
// of the start-up bundle. Needs the built program. Run: cd ui && npm run bench -- demarrage
import { readdir, readFile, mkdtemp, rm } from 'node:fs/promises';
import { brotliCompressSync, constants } from 'node:zlib';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { demarrerAffichage } from '../../ui/e2e/outils/fenetre';
import { construireFenetreNue, mesurerDemarrage, type Demarrage } from '../outils/fenetre-nue';
import { DOSSIER_DIST, PROGRAMME } from '../../ui/e2e/outils/chemins';
import { comparer } from '../outils/verdict';

const ESSAIS = 10;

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
