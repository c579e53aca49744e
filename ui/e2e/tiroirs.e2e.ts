// The drawers at phone and tablet widths, by keyboard and mouse: Escape closes them, and while
// "Plus" is open its veil leaves the header's "Modules" button within reach.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import { servirInterface, type InterfaceServie } from './outils/interface-chromium';
import { garderCapture } from './outils/captures';
import { entrerCommeProprietaire } from './outils/compte';

let interfaceServie: InterfaceServie;
let navigateur: Browser;

beforeAll(async () => {
  interfaceServie = await servirInterface();
  ({ navigateur } = interfaceServie);
});

afterAll(async () => {
  await interfaceServie.fermer();
});

async function ouvrirPage(largeur: number): Promise<Page> {
  const page = await navigateur.newPage({ viewport: { width: largeur, height: 800 } });
  await page.goto(interfaceServie.serveur.adresse);
  await entrerCommeProprietaire(page);
  return page;
}

// The phone's bottom bar is a navigation named "Modules" too: the drawer is the one to find.
const tiroir = (page: Page, nom: string) => page.locator(`nav.korvel-tiroir[aria-label="${nom}"]`);
const boutonModules = (page: Page) => page.getByRole('button', { name: 'Modules', exact: true });

describe('tiroirs', () => {
  it.each([
    [390, 'Plus', (page: Page) => page.locator('.korvel-barre-inferieure [data-cle="plus"]').click()],
    [390, 'Modules', (page: Page) => boutonModules(page).click()],
    [768, 'Modules', (page: Page) => boutonModules(page).click()],
  ] as const)('à %i px, Échap referme « %s »', async (largeur, nom, ouvrir) => {
    const page = await ouvrirPage(largeur);
    await ouvrir(page);
    await tiroir(page, nom).waitFor();
    await page.keyboard.press('Escape');
    await tiroir(page, nom).waitFor({ state: 'detached' });
    await page.close();
  });

  it.each([360, 390])(
    'à %i px, « Modules » de l’en-tête reste cliquable quand « Plus » est ouvert',
    async (largeur) => {
      const page = await ouvrirPage(largeur);
      await page.locator('.korvel-barre-inferieure [data-cle="plus"]').click();
      await tiroir(page, 'Plus').waitFor();
      await garderCapture(`tiroir-plus-${largeur}`, await page.screenshot());
      // A real click at the button's place: the veil above it would take it instead.
      await boutonModules(page).click({ timeout: 2000 });
      await tiroir(page, 'Modules').waitFor();
      expect(await tiroir(page, 'Plus').count()).toBe(0);
      await page.close();
    },
  );
});
