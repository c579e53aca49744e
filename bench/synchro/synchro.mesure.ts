// Figures of sync packages and encrypted backups of 10,000 records in real Chromium (IndexedDB on
// disk, WebCrypto). Package export (target under 2 s) against reading the same tables and their
// two-space JSON; package import (target under 5 s) against putting the same records in one bare
// transaction per table. Backup export and restore, each within 1.5 × the bare work in the same page:
// for the export, to a download and to the window's host, a WebCrypto derivation of the same
// iterations, one read of the tables, their JSON, one AES-GCM of those bytes and the bare write of
// the same file (a Blob of its bytes for a download, their base64 for the host's text channel); for
// the restore the derivation, one AES-GCM decryption of the same bytes, their JSON read back and
// the records replaced in one bare transaction.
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

    for (const [destination, nom] of [
      ['telechargement', 'téléchargement'],
      ['hote', 'hôte'],
    ] as const) {
      const exporte = await page.evaluate((d) => window.korvelMesuresSynchro.mesurerExportSauvegarde(d), destination);
      console.log(
        `export de sauvegarde × ${ENREGISTREMENTS} vers ${nom} (${(exporte.octetsChiffres / 1e6).toFixed(1)} Mo ` +
          `chiffrés) : ${exporte.exportMs.map((ms) => ms.toFixed(0)).join(', ')} ms ; ancres nues ` +
          `${exporte.ancreMs.map((ms) => ms.toFixed(0)).join(', ')} ms`,
      );
      comparer(
        `export sauvegarde 10 000 fiches vers ${nom} / PBKDF2 + lecture + AES-GCM + écriture nus`,
        exporte.exportMs,
        exporte.ancreMs,
        1.5,
      );
    }
    console.log('étapes :', await page.evaluate(() => window.korvelMesuresSynchro.detaillerSauvegarde()));

    const restaure = await page.evaluate(() => window.korvelMesuresSynchro.mesurerRestauration());
    console.log(
      `restauration × ${ENREGISTREMENTS} (${(restaure.octets / 1e6).toFixed(1)} Mo) : ` +
        `${secondes(restaure.restaurationMs)}, ancre nue ${secondes(restaure.ancreMs)} ; ${restaure.message}`,
    );
    comparer(
      'restauration 10 000 fiches / PBKDF2 + AES-GCM + écriture nus',
      restaure.restaurationMs,
      restaure.ancreMs,
      1.5,
    );
  } finally {
    await chromium.fermer();
    await serveur.arreter();
  }
});
