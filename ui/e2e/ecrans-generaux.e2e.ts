// The settings, journal, help and About screens in Chromium with a real IndexedDB on disk: the
// identity saved and read back after a reload, letterhead images checked by their bytes, example
// data, the journal's chain check (intact, then tampered with) and the fingerprint copy; full-page
// screenshots of the four screens in both themes at phone, tablet and desktop widths.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { BrowserContext, Page } from 'playwright-core';
import { lancerChromiumPersistant } from './outils/navigateur';
import { servirDossier, type ServeurStatique } from './outils/serveur-statique';
import { DOSSIER_DIST } from './outils/chemins';
import { garderCapture, LARGEURS_ECRAN } from './outils/captures';
import { entrerCommeProprietaire } from './outils/compte';

let chromium: { contexte: BrowserContext; fermer: () => Promise<void> };
let serveur: ServeurStatique;

beforeAll(async () => {
  [chromium, serveur] = await Promise.all([lancerChromiumPersistant(), servirDossier(DOSSIER_DIST)]);
  await chromium.contexte.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: serveur.adresse });
});

afterAll(async () => {
  await chromium.fermer();
  await serveur.arreter();
});

async function ouvrirPage(largeur: number, theme = 'clair'): Promise<{ page: Page; erreurs: string[] }> {
  const page = await chromium.contexte.newPage();
  await page.setViewportSize({ width: largeur, height: 800 });
  const erreurs: string[] = [];
  page.on('pageerror', (e) => erreurs.push(e.message));
  await page.goto(serveur.adresse);
  await page.evaluate((valeur) => {
    localStorage.setItem('korvel-theme', valeur);
  }, theme);
  await page.reload();
  await entrerCommeProprietaire(page);
  return { page, erreurs };
}

// Through the menu each width offers: the modules drawer on phones, the header's settings button
// and the sidebar elsewhere.
async function aller(page: Page, ecran: 'parametres' | 'journal' | 'aide' | 'apropos'): Promise<void> {
  const largeur = page.viewportSize()?.width ?? 1280;
  if (largeur < 640) {
    await page.getByRole('button', { name: 'Modules', exact: true }).click();
    await page.locator(`.korvel-tiroir [data-cle="${ecran}"]`).click();
  } else if (ecran === 'parametres') {
    await page.getByRole('button', { name: 'Paramètres', exact: true }).click();
  } else {
    await page.locator(`.korvel-barre-laterale [data-cle="${ecran}"]`).click();
  }
  await expect.poll(() => page.getAttribute('.korvel-application', 'data-ecran')).toBe(ecran);
}

const message = (page: Page) => page.locator('.korvel-ligne-message-texte').textContent();

const PNG_1X1 = Buffer.from(
  'iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==',
  'base64',
);

describe('paramètres, journal, aide et à propos dans Chromium', () => {
  it("enregistre l'identité, la relit après rechargement et l'utilise aussitôt", async () => {
    const { page, erreurs } = await ouvrirPage(1280);
    await aller(page, 'parametres');
    await page.getByLabel('Pays & devise').selectOption('GA');
    expect(await page.getByLabel('Mentions en-tête A4').inputValue()).toBe('Gabon\nDevise : FCFA (XAF)');
    await page.getByLabel('Entreprise *').fill('Troupe Ngoma');
    await page.getByLabel('Signataire').fill('Aïcha Mabiala');
    await page.getByRole('button', { name: "Enregistrer l'identité" }).click();
    await expect.poll(() => message(page)).toBe('Identité et préférences documentaires enregistrées.');

    await page.locator('.korvel-barre-laterale [data-cle="accueil"]').click();
    await expect
      .poll(() => page.locator('.korvel-tableau-de-bord h1').textContent())
      .toBe('Tableau de bord — Troupe Ngoma');

    await page.reload();
    await entrerCommeProprietaire(page);
    await aller(page, 'parametres');
    expect(await page.getByLabel('Entreprise *').inputValue()).toBe('Troupe Ngoma');
    expect(await page.getByLabel('Signataire').inputValue()).toBe('Aïcha Mabiala');
    expect(await page.getByLabel('Pays & devise').inputValue()).toBe('GA');
    expect(await page.getByLabel('Mentions en-tête A4').inputValue()).toBe('Gabon\nDevise : FCFA (XAF)');
    expect(erreurs).toEqual([]);
    await page.close();
  });

  it('refuse un faux logo, importe une vraie image, crée puis efface les exemples', async () => {
    const { page } = await ouvrirPage(800);
    await aller(page, 'parametres');
    await page.getByRole('tab', { name: 'Visuels A4' }).click();
    const logo = page.locator('#korvel-importer-logo');
    await logo.setInputFiles({ name: 'logo.png', mimeType: 'image/png', buffer: Buffer.from('%PDF-1.7\n') });
    await expect
      .poll(() => message(page))
      .toBe("Ce fichier n'est pas une image PNG, JPEG, WebP ou SVG : choisissez un autre fichier.");
    expect(await page.getByLabel('Afficher mon logo sur les PDF').isChecked()).toBe(false);

    await logo.setInputFiles({ name: 'logo.png', mimeType: 'image/png', buffer: PNG_1X1 });
    await expect.poll(() => message(page)).toBe('Visuel importé et activé pour vos documents A4.');
    expect(await page.getByLabel('Afficher mon logo sur les PDF').isChecked()).toBe(true);
    expect(await page.locator('.korvel-reglages-apercu img').first().getAttribute('src')).toMatch(
      /^data:image\/png;base64,iVBOR/,
    );

    await page.getByRole('tab', { name: 'Affichage' }).click();
    await page.getByRole('button', { name: 'Générer des exemples' }).click();
    await expect.poll(() => message(page)).toBe('15 exemples créés.');
    await page.getByRole('button', { name: 'Effacer les exemples' }).click();
    await page
      .getByRole('alertdialog', { name: 'Effacer les exemples ?' })
      .getByRole('button', { name: 'Effacer les exemples' })
      .click();
    await expect.poll(() => message(page)).toBe('15 exemples supprimés (vos fiches réelles sont préservées).');
    await page.close();
  });

  it("vérifie la chaîne, copie l'empreinte, puis signale une entrée modifiée", async () => {
    const { page } = await ouvrirPage(1280);
    await aller(page, 'journal');
    const lignes = page.locator('.korvel-journal-table tbody tr');
    await expect.poll(() => lignes.count()).toBeGreaterThanOrEqual(4);
    await page.getByRole('button', { name: "Vérifier l'intégrité SHA-256" }).click();
    const total = await lignes.count();
    await expect
      .poll(() => page.locator('#korvel-bandeau-journal span').textContent())
      .toBe(`Chaîne SHA-256 intacte (${String(total)} entrées).`);

    const empreinte = page.locator('.korvel-empreinte').first();
    const titre = (await empreinte.getAttribute('title')) ?? '';
    const hash = titre.replace("Copier l'empreinte intégrale : ", '');
    expect(hash).toMatch(/^[0-9a-f]{64}$/);
    expect(await empreinte.locator('code').textContent()).toBe(hash.slice(0, 10));
    await empreinte.click();
    await expect.poll(() => empreinte.textContent()).toContain('Copié');
    expect(await page.evaluate(() => navigator.clipboard.readText())).toBe(hash);
    await expect.poll(() => empreinte.textContent(), { timeout: 5000 }).not.toContain('Copié');

    // Someone edits the oldest entry in the database by hand.
    await page.evaluate(
      () =>
        new Promise<void>((resoudre, rejeter) => {
          const ouverture = indexedDB.open('korvel_com_korvel_scenarel');
          ouverture.onerror = () => {
            rejeter(new Error('base'));
          };
          ouverture.onsuccess = () => {
            const magasin = ouverture.result.transaction('journal', 'readwrite').objectStore('journal');
            const curseur = magasin.index('sequence_ajout').openCursor();
            curseur.onsuccess = () => {
              const entree = curseur.result?.value as Record<string, unknown>;
              magasin.put({ ...entree, details: 'Troupe falsifiée' }).onsuccess = () => {
                resoudre();
              };
            };
          };
        }),
    );
    await page.getByRole('button', { name: "Vérifier l'intégrité SHA-256" }).click();
    await expect
      .poll(() => page.locator('#korvel-bandeau-journal span').textContent())
      .toBe("Anomalie détectée à l'index 0.");
    await page.close();
  });

  it("ouvre un module depuis l'onglet de l'aide", async () => {
    const { page } = await ouvrirPage(390);
    await aller(page, 'aide');
    await page.getByRole('tab', { name: 'Répétitions' }).click();
    await page.getByRole('button', { name: 'Ouvrir Répétitions, Filages & Troupe' }).click();
    await expect.poll(() => page.getAttribute('.korvel-application', 'data-ecran')).toBe('module');
    expect(await page.locator('.korvel-ecran-module').getAttribute('aria-label')).toBe('Répétitions, Filages & Troupe');
    await page.close();
  });

  it('garde des captures pleine page des quatre écrans, dans les deux thèmes', async () => {
    for (const theme of ['clair', 'sombre']) {
      for (const largeur of LARGEURS_ECRAN) {
        const { page, erreurs } = await ouvrirPage(largeur, theme);
        for (const ecran of ['parametres', 'journal', 'aide', 'apropos'] as const) {
          await aller(page, ecran);
          if (ecran === 'journal') await page.locator('.korvel-journal-cadre').waitFor();
          if (ecran === 'apropos')
            await expect.poll(() => page.locator('#korvel-etat-chiffrement').textContent()).toMatch(/^SHA/);
          const capture = await page.screenshot({ fullPage: true });
          await garderCapture(`ecrans-${ecran}-${theme}-${String(largeur)}`, capture);
        }
        expect(erreurs).toEqual([]);
        await page.close();
      }
    }
  });
});
