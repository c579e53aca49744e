// The narrowest phones: every settings tab within the screen, and the context bar's screen name
// whole (on two lines if need be), never cut with an ellipsis.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { servirInterface, type InterfaceServie } from './outils/interface-chromium';
import { entrerCommeProprietaire } from './outils/compte';
import { garderCapture } from './outils/captures';

let interfaceServie: InterfaceServie;

beforeAll(async () => {
  interfaceServie = await servirInterface();
});

afterAll(async () => {
  await interfaceServie.fermer();
});

async function aller(page: Page, cle: string): Promise<void> {
  await page.getByRole('button', { name: 'Modules', exact: true }).click();
  await page.locator(`.korvel-tiroir [data-cle="${cle}"]`).click();
  await page.locator('.korvel-barre-contextuelle-titre').waitFor();
}

describe('petits écrans', () => {
  it.each([360, 390])('à %i px, onglets des paramètres et titres de la barre de contexte entiers', async (largeur) => {
    const page = await interfaceServie.navigateur.newPage({ viewport: { width: largeur, height: 800 } });
    await page.goto(interfaceServie.serveur.adresse);
    await entrerCommeProprietaire(page);
    await page.getByText('Accès rapide aux cinq modules').waitFor();

    for (const cle of ['equipe', 'journal', 'mises_a_jour']) {
      await aller(page, cle);
      const titre = page.locator('.korvel-barre-contextuelle-titre');
      const coupe = await titre.evaluate(
        (element) => element.scrollHeight > element.clientHeight + 1 || element.scrollWidth > element.clientWidth + 1,
      );
      expect(coupe, `${cle} : ${String(await titre.textContent())}`).toBe(false);
      await garderCapture(`petit-ecran-${cle}-${String(largeur)}`, await page.screenshot());
    }
    await aller(page, 'parametres');
    await page.getByRole('tab', { name: 'Affichage' }).waitFor();
    const bordsOnglets = await page
      .getByRole('tab')
      .evaluateAll((onglets) => onglets.map((onglet) => onglet.getBoundingClientRect().right));
    expect(Math.max(...bordsOnglets)).toBeLessThanOrEqual(largeur);
    await garderCapture(`petit-ecran-parametres-${String(largeur)}`, await page.screenshot());

    await page.close();
  });
});
