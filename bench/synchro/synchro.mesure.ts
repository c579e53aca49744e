// Figures of sync packages and encrypted backups of 10,000 records in real Chromium (IndexedDB on
// disk, WebCrypto). Package export (target under 2 s) against reading the same tables and their
// two-space JSON; package import (target under 5 s) against putting the same records in one bare
// transaction per table. Backup export and restore, each within 1.5 × (PBKDF2 + 3 s), the PBKDF2
// being a bare WebCrypto derivation of the same iterations in the same page.
// Run: cd ui && npm run bench -- synchro
import { lancerChromiumPersistant } from '../../ui/e2e/outils/navigateur';
import { servirPageMesure } from '../outils/page-mesure';
import { comparer } from '../outils/verdict';

const ENREGISTREMENTS = 10_000;
const MARGE_SAUVEGARDE_MS = 3000;

const secondes = (ms: number) => `${(ms / 1000).toFixed(2)} s`;

test('paquets et sauvegardes de 10 000 fiches dans Chromium', async () => {
  const serveur = await servirPageMesure(new URL('./page', import.meta.url));
  const chromium = await lancerChromiumPersistant();
  try {
    const page = await chromium.contexte.newPage();
    await page.goto(serveur.adresse);
    await page.waitForFunction(() => 'korvelMesuresSynchro' in window);
    await page.evaluate((n) => window.korvelMesuresSynchro.remplir(n), ENREGISTREMENTS);

    const exporte = await page.evaluate(() => window.korvelMesuresSynchro.mesurerExportPaquet());
    if (!exporte.ok) throw new Error('export du paquet refusé');
    console.log(`export du paquet × ${ENREGISTREMENTS} : ${secondes(exporte.dureeMs)} (cible : < 2 s)`);
    comparer('export paquet 10 000 fiches / lecture + JSON nus', exporte.dureeMs, exporte.ancreMs, 3);

    const importe = await page.evaluate((n) => window.korvelMesuresSynchro.mesurerImportPaquet(n), ENREGISTREMENTS);
    console.log(
      `import du paquet × ${ENREGISTREMENTS} (${(importe.octets / 1e6).toFixed(1)} Mo) : ` +
        `${secondes(importe.dureeMs)} (cible : < 5 s)`,
    );
    comparer('import paquet 10 000 fiches / écriture nue', importe.dureeMs, importe.ancreMs, 3);

    const sauvegarde = await page.evaluate(() => window.korvelMesuresSynchro.mesurerSauvegarde());
    const plafond = sauvegarde.pbkdf2Ms + MARGE_SAUVEGARDE_MS;
    console.log(
      `sauvegarde × ${ENREGISTREMENTS} (${(sauvegarde.octets / 1e6).toFixed(1)} Mo) : export ` +
        `${secondes(sauvegarde.exportMs)}, restauration ${secondes(sauvegarde.restaurationMs)} ; ` +
        `PBKDF2 nu ${secondes(sauvegarde.pbkdf2Ms)} ; ${sauvegarde.message}`,
    );
    comparer('export sauvegarde 10 000 fiches / (PBKDF2 nu + 3 s)', sauvegarde.exportMs, plafond, 1.5);
    console.log('étapes :', await page.evaluate(() => window.korvelMesuresSynchro.detaillerSauvegarde()));
    comparer('restauration 10 000 fiches / (PBKDF2 nu + 3 s)', sauvegarde.restaurationMs, plafond, 1.5);
  } finally {
    await chromium.fermer();
    await serveur.arreter();
  }
});
