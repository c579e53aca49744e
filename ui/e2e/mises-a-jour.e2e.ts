// The updates screen in Chromium against a local HTTPS stand-in of the maker's site, reached by
// the page itself (no host): a verified new version offered with its digest and size, an
// up-to-date answer, a refused signature, the offline error and its retry, the release notes'
// filters, the reminder dot and the welcome card after an upgrade. The served page trusts the
// fixed test key in place of the maker's first key, as the update-test program does; the
// signatures are real Ed25519, and the offered release is made by the maker's own tool.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { BrowserContext, Page } from 'playwright-core';
import { clesVerificationMaj } from '../updates/manifeste';
import { CLE_ESSAI_MAJ, manifesteSigne, nouvelleCleDeTest } from '../updates/manifeste-essai';
import { garderCapture } from './outils/captures';
import { DOSSIER_DIST } from './outils/chemins';
import { entrerCommeProprietaire, titreTableauDeBord } from './outils/compte';
import { lancerChromiumPersistant } from './outils/navigateur';
import { publierPourEssai } from './outils/publication-essai';
import { CHEMIN_MANIFESTE, CHEMIN_MANIFESTE_SECOURS, lancerServeurMaj, type ServeurMaj } from './outils/serveur-maj';
import { servirDossier, type ServeurStatique } from './outils/serveur-statique';

const cle = CLE_ESSAI_MAJ;
const CLE_PRODUIT = clesVerificationMaj[0] ?? '';
const JOUR_MS = 86_400_000;
const INSTALLEUR = Buffer.alloc(5_400_000, 1);
INSTALLEUR.write('MZ', 0, 'latin1');
const PUBLICATION = await publierPourEssai(INSTALLEUR);

let chromium: { contexte: BrowserContext; fermer: () => Promise<void> };
let page: ServeurStatique;
let site: ServeurMaj;

beforeAll(async () => {
  site = await lancerServeurMaj();
  page = await servirDossier(DOSSIER_DIST, (fichier, contenu) =>
    fichier.endsWith('.js') ? Buffer.from(contenu.toString('utf8').replaceAll(CLE_PRODUIT, cle.publique)) : contenu,
  );
  chromium = await lancerChromiumPersistant(undefined, [
    `--host-resolver-rules=MAP www.korvel.cg:443 127.0.0.1:${String(site.port)}`,
    '--ignore-certificate-errors',
  ]);
});

afterAll(async () => {
  await chromium.fermer();
  await page.arreter();
  await site.arreter();
});

const json = (valeur: unknown) => ({ status: 200, corps: JSON.stringify(valeur) });

async function ouvrir(
  largeur: number,
  stockage: Record<string, string> = {},
): Promise<{ onglet: Page; erreurs: string[] }> {
  const onglet = await chromium.contexte.newPage();
  await onglet.setViewportSize({ width: largeur, height: 900 });
  const erreurs: string[] = [];
  onglet.on('pageerror', (e) => erreurs.push(e.message));
  await onglet.goto(page.adresse);
  await onglet.evaluate((valeurs) => {
    for (const [cleStockage, valeur] of Object.entries(valeurs)) localStorage.setItem(cleStockage, valeur);
  }, stockage);
  await onglet.reload();
  await entrerCommeProprietaire(onglet);
  return { onglet, erreurs };
}

async function allerMisesAJour(onglet: Page): Promise<void> {
  if ((onglet.viewportSize()?.width ?? 1280) < 640) {
    await onglet.getByRole('button', { name: 'Modules', exact: true }).click();
    await onglet.locator('.korvel-tiroir [data-cle="mises_a_jour"]').click();
  } else {
    await onglet.locator('.korvel-barre-laterale [data-cle="mises_a_jour"]').click();
  }
  await onglet.getByRole('heading', { level: 1, name: 'Mises à jour & Nouveautés' }).waitFor();
}

const verifier = (onglet: Page) =>
  onglet.getByRole('button', { name: 'Vérifier les mises à jour', exact: true }).click();
const statut = (onglet: Page) => onglet.getByRole('status').textContent();
const alerte = (onglet: Page) => onglet.getByRole('alert').locator('span').textContent();

describe('mises à jour et nouveautés dans Chromium', () => {
  it('offre une version vérifiée, puis le point de rappel disparaît', async () => {
    site.repondre({ [CHEMIN_MANIFESTE]: json(PUBLICATION.manifeste) });
    const ilYA31Jours = String(Date.now() - 31 * JOUR_MS);
    const { onglet, erreurs } = await ouvrir(1280, { 'korvel-update-anchor-init-ms': ilYA31Jours });
    const point = onglet.locator('.korvel-barre-laterale [data-cle="mises_a_jour"] .korvel-maj-dot');
    expect(await point.getAttribute('title')).toBe('Pensez à vérifier les mises à jour si vous le souhaitez');
    await onglet.getByRole('button', { name: 'Paramètres', exact: true }).click();
    const boutonReglages = onglet.locator('.korvel-ecran-reglages button', { hasText: 'Mises à jour & Nouveautés' });
    await boutonReglages.locator('.korvel-maj-dot').waitFor();
    await allerMisesAJour(onglet);
    expect(await onglet.locator('.korvel-ecran-maj').textContent()).toContain(
      'Version installée : 2.1.0 · 100 % hors ligne par défaut',
    );

    await verifier(onglet);
    await expect.poll(() => statut(onglet)).toMatch(/^Nouvelle version 2\.1\.1 disponible et vérifiée\./);
    const carte = onglet.locator('.korvel-carte-nouvelle-version');
    expect(await carte.locator('h2').textContent()).toBe('Nouvelle version 2.1.1 prête à installer');
    expect(await carte.locator('p').textContent()).toBe(
      `Empreinte vérifiée : ${PUBLICATION.manifeste.sha256_binaire?.slice(0, 16) ?? ''}… · Taille : 5,1 Mo`,
    );
    expect(await point.count()).toBe(0);
    expect(await onglet.locator('.korvel-ecran-maj').textContent()).toMatch(
      / · Dernière vérification : \d\d\/\d\d\/\d{4}/,
    );
    expect(site.demandes).toEqual([`${CHEMIN_MANIFESTE}?app=scenarel&current=2.1.0&platform=windows`]);
    await garderCapture('mises-a-jour-offerte-1280', await onglet.screenshot({ fullPage: true }));

    // Without the host the installer cannot be downloaded: the page says so and offers a retry.
    await onglet.getByRole('button', { name: 'Télécharger et installer v2.1.1' }).click();
    await expect.poll(() => alerte(onglet)).toMatch(/^Échec de la mise à jour Windows : /);
    expect(await onglet.getByRole('progressbar').getAttribute('aria-valuenow')).toBe('5');
    await garderCapture('mises-a-jour-echec-sans-hote-1280', await onglet.screenshot({ fullPage: true }));
    expect(erreurs).toEqual([]);
    await onglet.close();
  });

  it('au téléphone : à jour, signature refusée, hors connexion puis « Réessayer »', async () => {
    const { onglet, erreurs } = await ouvrir(360, {
      'korvel-last-update-check-ms': String(Date.now() - 31 * JOUR_MS),
    });
    await onglet.getByRole('button', { name: 'Modules', exact: true }).click();
    await onglet.locator('.korvel-tiroir [data-cle="mises_a_jour"] .korvel-maj-dot').waitFor();
    await garderCapture('mises-a-jour-rappel-tiroir-360', await onglet.screenshot());
    await onglet.getByRole('button', { name: 'Fermer', exact: true }).click();
    await allerMisesAJour(onglet);

    site.repondre({
      [CHEMIN_MANIFESTE]: { status: 404, corps: '<html>Introuvable</html>', type: 'text/html' },
      [CHEMIN_MANIFESTE_SECOURS]: json(manifesteSigne(cle, { latest_version: 'v2.0.9' })),
    });
    await verifier(onglet);
    await expect
      .poll(() => statut(onglet))
      .toBe('Votre application est à jour (version 2.1.0). Vos données restent 100 % hors ligne.');

    const autreCle = nouvelleCleDeTest();
    site.repondre({ [CHEMIN_MANIFESTE]: json(manifesteSigne(autreCle)) });
    await verifier(onglet);
    await expect.poll(() => alerte(onglet)).toBe('Signature numérique Ed25519 refusée par votre application.');
    expect(await onglet.locator('.korvel-carte-nouvelle-version').count()).toBe(0);

    site.repondre({});
    await verifier(onglet);
    await expect.poll(() => alerte(onglet)).toMatch(/^Connexion Internet indisponible pour le moment\./);
    await garderCapture('mises-a-jour-hors-connexion-360', await onglet.screenshot({ fullPage: true }));

    // The tool's release with its version changed after signing.
    site.repondre({ [CHEMIN_MANIFESTE]: json({ ...PUBLICATION.manifeste, latest_version: '2.1.2' }) });
    await verifier(onglet);
    await expect.poll(() => alerte(onglet)).toBe('Signature numérique Ed25519 refusée par votre application.');
    expect(await onglet.locator('.korvel-carte-nouvelle-version').count()).toBe(0);

    site.repondre({ [CHEMIN_MANIFESTE]: json(manifesteSigne(cle)) });
    await onglet.getByRole('button', { name: 'Réessayer' }).click();
    await onglet.locator('.korvel-carte-nouvelle-version').waitFor();
    expect(await onglet.getByRole('alert').count()).toBe(0);
    await garderCapture('mises-a-jour-offerte-360', await onglet.screenshot({ fullPage: true }));
    expect(erreurs).toEqual([]);
    await onglet.close();
  });

  it('filtre le journal des nouveautés et replie les blocs de version', async () => {
    const { onglet } = await ouvrir(1280);
    await allerMisesAJour(onglet);
    const bloc = onglet.getByTestId('bloc-version-2.1.0');
    const badge = bloc.locator('summary .korvel-badge-maj');
    await onglet.getByTestId('filtre-maj-corrections').click();
    expect(await badge.textContent()).toBe('1 point');
    expect(await bloc.locator('li').allTextContents()).toEqual([
      "CorrectionsLe bouton Retour du téléphone ferme proprement la fenêtre ouverte sans jamais vous faire sortir brusquement de l'application.",
    ]);
    await onglet.getByTestId('filtre-maj-tout').click();
    expect(await badge.textContent()).toBe('5 points');
    expect(await onglet.getByTestId('filtre-maj-tout').getAttribute('aria-selected')).toBe('true');
    await bloc.locator('summary').click();
    expect(await bloc.locator('ul').isVisible()).toBe(false);
    await onglet.close();
  });

  it('après une mise à jour, la carte de bienvenue jusqu’à « Fermer »', async () => {
    const { onglet } = await ouvrir(1280, { 'korvel-last-seen-app-version': '2.0.0' });
    const carte = onglet.locator('.korvel-carte-maj');
    expect(await carte.locator('h2').textContent()).toBe('Version 2.1.0 installée');
    await garderCapture('mises-a-jour-bienvenue-1280', await onglet.screenshot());
    await onglet.reload();
    await entrerCommeProprietaire(onglet);
    await carte.waitFor();
    await carte.getByRole('button', { name: 'Fermer' }).click();
    expect(await carte.count()).toBe(0);
    await onglet.reload();
    await entrerCommeProprietaire(onglet);
    await titreTableauDeBord(onglet).waitFor();
    expect(await carte.count()).toBe(0);
    await onglet.close();
  });
});
