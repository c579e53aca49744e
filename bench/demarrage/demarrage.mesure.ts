// Start-up figures of the real program: time to the first paint of the page, size of the start-up
// bundle, resident memory of the program and its web view processes. Run: cd ui && npm run bench -- demarrage
import { readdir, readFile, mkdtemp, rm } from "node:fs/promises";
import { brotliCompressSync, constants } from "node:zlib";
import { execFileSync } from "node:child_process";
import { tmpdir } from "node:os";
import { join } from "node:path";
import {
  demarrerAffichage,
  ouvrirProgramme,
} from "../../ui/e2e/outils/fenetre";
import { DOSSIER_DIST, PROGRAMME } from "../../ui/e2e/outils/chemins";
import { mediane } from "../outils/statistiques";

const ESSAIS = 10;

// Resident memory (kB) of a process and all its descendants, read from /proc.
function memoireArbre(racine: number): {
  processus: string[];
  totalKo: number;
} {
  const sortie = execFileSync("ps", [
    "-eo",
    "pid=,ppid=,rss=,comm=",
  ]).toString();
  const lignes = sortie
    .trim()
    .split("\n")
    .map((l) => l.trim().split(/\s+/))
    .map(([pid, ppid, rss, comm]) => ({
      pid: Number(pid),
      ppid: Number(ppid),
      rss: Number(rss),
      comm: comm ?? "",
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

test("taille du paquet de démarrage (script + feuille de style, Brotli)", async () => {
  const fichiers = (await readdir(join(DOSSIER_DIST, "assets"))).filter((f) =>
    /^index-.*\.(js|css)$/.test(f),
  );
  let total = 0;
  for (const fichier of fichiers) {
    const octets = await readFile(join(DOSSIER_DIST, "assets", fichier));
    const compresse = brotliCompressSync(octets, {
      params: { [constants.BROTLI_PARAM_QUALITY]: 11 },
    }).length;
    total += compresse;
    console.log(`${fichier} : ${octets.length} o, ${compresse} o en Brotli`);
  }
  console.log(
    `Paquet de démarrage : ${(total / 1024).toFixed(1)} Ko en Brotli (cible < 80 Ko)`,
  );
});

test("du lancement au premier affichage, et mémoire", async () => {
  const affichage = await demarrerAffichage();
  const dossier = await mkdtemp(join(tmpdir(), "korvel-bench-"));
  const durees: number[] = [];
  try {
    for (let essai = 0; essai < ESSAIS; essai++) {
      const debut = Date.now();
      const fenetre = await ouvrirProgramme({
        affichage,
        environnement: { LOCALAPPDATA: join(dossier, "local") },
      });
      await fenetre.attendre(
        "performance.getEntriesByType('paint').length > 0",
      );
      const premierAffichage = await fenetre.executer<number>(`
        const peinture = performance.getEntriesByType('paint').find((e) => e.name === 'first-contentful-paint')
          ?? performance.getEntriesByType('paint')[0];
        return performance.timeOrigin + (peinture ? peinture.startTime : performance.now());`);
      durees.push(premierAffichage - debut);
      if (essai === ESSAIS - 1) {
        await fenetre.attendre(
          "document.querySelector('.korvel-tableau-de-bord')",
        );
        const pid = Number(
          execFileSync("pgrep", ["-n", "-f", PROGRAMME]).toString().trim(),
        );
        const memoire = memoireArbre(pid);
        console.log(`Mémoire résidente : ${memoire.processus.join(", ")}`);
        console.log(
          `Mémoire résidente totale : ${Math.round(memoire.totalKo / 1024)} Mo (cible < 450 Mo)`,
        );
      }
      await fenetre.fermer();
    }
  } finally {
    await affichage.arreter();
    await rm(dossier, { recursive: true, force: true });
  }
  console.log(
    `Lancement → premier affichage : ${durees.map((d) => Math.round(d)).join(", ")} ms`,
  );
  console.log(
    `Médiane sur ${ESSAIS} : ${Math.round(mediane(durees))} ms (cible < 800 ms)`,
  );
});
