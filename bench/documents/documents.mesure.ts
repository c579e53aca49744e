// The PDF of a 1,000-row landscape list document in real Chromium: the first one (writer and
// fonts loaded on demand) and later ones against bare pdfmake laying out the same table in the
// same page, alternated run by run (target: within 1.5 × bare). Run: cd ui && npm run bench -- documents
import { execFileSync } from 'node:child_process';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { lancerChromiumPersistant } from '../../ui/e2e/outils/navigateur';
import { servirDossier } from '../../ui/e2e/outils/serveur-statique';
import { mediane } from '../outils/statistiques';

const LIGNES = 1000;
const ESSAIS = 5;
const DOSSIER_UI = fileURLToPath(new URL('../../ui', import.meta.url));
const CONFIGURATION = fileURLToPath(new URL('./vite.config.mjs', import.meta.url));

test("PDF d'un état de 1 000 lignes : le nôtre contre pdfmake nu", async () => {
  const sortie = await mkdtemp(join(tmpdir(), 'korvel-mesure-documents-'));
  execFileSync('npx', ['vite', 'build', '--config', CONFIGURATION, '--outDir', sortie], {
    cwd: DOSSIER_UI,
    stdio: 'inherit',
  });
  const serveur = await servirDossier(sortie);
  const chromium = await lancerChromiumPersistant();
  try {
    const page = await chromium.contexte.newPage();
    await page.goto(serveur.adresse);
    await page.waitForFunction(() => 'korvelMesuresDocuments' in window);
    const { premier, notres, nus, octets } = await page.evaluate(
      ([lignes, essais]) => window.korvelMesuresDocuments.mesurer(lignes, essais),
      [LIGNES, ESSAIS] as const,
    );
    const rapport = mediane(notres) / mediane(nus);
    console.log(
      `Premier PDF (moteur et polices chargés) : ${Math.round(premier)} ms, ${Math.round(octets / 1024)} Kio`,
    );
    console.log(`Le nôtre : ${notres.map(Math.round).join(', ')} ms (médiane ${Math.round(mediane(notres))} ms)`);
    console.log(`pdfmake nu : ${nus.map(Math.round).join(', ')} ms (médiane ${Math.round(mediane(nus))} ms)`);
    console.log(`Rapport : ${rapport.toFixed(2)} (cible ≤ 1,5)`);
  } finally {
    await chromium.fermer();
    await serveur.arreter();
    await rm(sortie, { recursive: true, force: true });
  }
});
