// Figures of sync packages and encrypted backups of 10,000 records in real Chromium (IndexedDB on
// disk, WebCrypto). Package export (target under 2 s) against reading the same tables and their
// two-space JSON; package import (target under 5 s) against putting the same records in one bare
// transaction per table. Backup export and restore, each within 1.5 × the bare work in the same page:
// for the export a WebCrypto derivation of the same iterations, one read of the tables, their JSON,
// one AES-GCM of those bytes and the engine's base64 of the same file for the host; for the restore the derivation, one AES-GCM decryption of the same
// bytes, their JSON read back and the records replaced in one bare transaction.
// Run: cd ui && npm run bench -- synchro
import { lancerChromiumPersistant } from '../../ui/e2e/outils/navigateur';
import { servirPageMesure } from '../outils/page-mesure';
import { comparer } from '../outils/verdict';

const ENREGISTREMENTS = 10_000;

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
    console.log(
      `sauvegarde × ${ENREGISTREMENTS} (${(sauvegarde.octets / 1e6).toFixed(1)} Mo) : export ` +
        `${secondes(sauvegarde.exportMs)}, restauration ${secondes(sauvegarde.restaurationMs)} ; ` +
        `ancres nues ${secondes(sauvegarde.ancreExportMs)} et ${secondes(sauvegarde.ancreRestaurationMs)} ` +
        `(${(sauvegarde.octetsChiffres / 1e6).toFixed(1)} Mo chiffrés) ; ${sauvegarde.message}`,
    );
    comparer(
      'export sauvegarde 10 000 fiches / PBKDF2 + lecture + AES-GCM + écriture nus',
      sauvegarde.exportMs,
      sauvegarde.ancreExportMs,
      1.5,
    );
    console.log('étapes :', await page.evaluate(() => window.korvelMesuresSynchro.detaillerSauvegarde()));
    comparer(
      'restauration 10 000 fiches / PBKDF2 + AES-GCM + écriture nus',
      sauvegarde.restaurationMs,
      sauvegarde.ancreRestaurationMs,
      1.5,
    );
  } finally {
    await chromium.fermer();
    await serveur.arreter();
  }
});
