// The memory an encrypted backup export of 10,000 records adds to the page's process at its peak,
// against the least a sound export must hold at once (the records read, their JSON and its bytes,
// the ciphertext, the file laid out once and what its destination takes). Each run starts in a
// fresh page process, whose resident size is read just before and whose high-water mark just after.
// Run: cd ui && npm run bench -- memoire
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { lancerChromiumPersistant } from '../../ui/e2e/outils/navigateur';
import { servirPageMesure } from '../outils/page-mesure';
import { comparer } from '../outils/verdict';

const ENREGISTREMENTS = 10_000;
const ESSAIS = 3;
// Without a spare page process kept ready, the one a new page gets is the one that appears.
const SANS_PROCESSUS_DE_RESERVE = '--disable-features=SpareRendererForSitePerProcess';

// The page processes of this benchmark's browser only: other browsers may run on the machine.
function processusDePage(profil: string): Set<number> {
  const sortie = execFileSync('ps', ['-eo', 'pid=,args=']).toString();
  return new Set(
    sortie
      .split('\n')
      .filter((ligne) => ligne.includes('--type=renderer') && ligne.includes(`--user-data-dir=${profil} `))
      .map((ligne) => Number.parseInt(ligne.trim(), 10)),
  );
}

function champStatut(pid: number, champ: 'VmRSS' | 'VmHWM'): number {
  const ligne = readFileSync(`/proc/${pid}/status`, 'utf8')
    .split('\n')
    .find((l) => l.startsWith(`${champ}:`));
  return Number.parseInt(ligne?.split(/\s+/)[1] ?? 'NaN', 10) / 1024;
}

test('pointe de mémoire d’un export de sauvegarde de 10 000 fiches dans Chromium', async () => {
  const serveur = await servirPageMesure(new URL('./page', import.meta.url));
  const profil = await mkdtemp(join(tmpdir(), 'korvel-chromium-memoire-'));
  const chromium = await lancerChromiumPersistant(profil, [SANS_PROCESSUS_DE_RESERVE]);
  try {
    const pagePreparation = await chromium.contexte.newPage();
    await pagePreparation.goto(serveur.adresse);
    await pagePreparation.waitForFunction(() => 'korvelMesuresSynchro' in window);
    await pagePreparation.evaluate((n) => window.korvelMesuresSynchro.remplir(n), ENREGISTREMENTS);
    await pagePreparation.close();

    // Megabytes the operation added to its fresh page process at its peak.
    const pointe = async (
      operation: 'exporterUneFois' | 'ancreMemoireExport',
      destination: 'telechargement' | 'hote',
    ) => {
      const avant = processusDePage(profil);
      const page = await chromium.contexte.newPage();
      await page.goto(serveur.adresse);
      await page.waitForFunction(() => 'korvelMesuresSynchro' in window);
      const nouveaux = [...processusDePage(profil)].filter((pid) => !avant.has(pid));
      if (nouveaux.length !== 1) throw new Error(`processus de la page introuvable : ${nouveaux.join(', ')}`);
      const pid = nouveaux[0] ?? 0;
      const residentAvant = champStatut(pid, 'VmRSS');
      await page.evaluate(([o, d]) => window.korvelMesuresSynchro[o](d), [operation, destination] as const);
      const haut = champStatut(pid, 'VmHWM');
      await page.close();
      return haut - residentAvant;
    };

    for (const [destination, nom] of [
      ['telechargement', 'téléchargement'],
      ['hote', 'hôte'],
    ] as const) {
      const nous: number[] = [];
      const ancre: number[] = [];
      for (let essai = 0; essai < ESSAIS; essai++) {
        ancre.push(await pointe('ancreMemoireExport', destination));
        nous.push(await pointe('exporterUneFois', destination));
      }
      console.log(
        `pointe d’un export vers ${nom} : ${nous.map((mo) => mo.toFixed(0)).join(', ')} Mo ; ` +
          `ancres ${ancre.map((mo) => mo.toFixed(0)).join(', ')} Mo`,
      );
      comparer(
        `export sauvegarde 10 000 fiches vers ${nom} : pointe de mémoire / tenue une fois`,
        nous,
        ancre,
        1.5,
        'Mo',
      );
    }
  } finally {
    await chromium.fermer();
    await rm(profil, { recursive: true, force: true });
    await serveur.arreter();
  }
});
