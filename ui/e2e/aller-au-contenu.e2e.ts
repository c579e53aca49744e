// The keyboard's first stop is "Aller au contenu", which takes it past the header and the sidebar.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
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

describe('aller au contenu', () => {
  it.each([390, 1280])(
    'à %i px, le premier Tab atteint « Aller au contenu », Entrée mène au contenu',
    async (largeur) => {
      const page = await interfaceServie.navigateur.newPage({ viewport: { width: largeur, height: 800 } });
      await page.goto(interfaceServie.serveur.adresse);
      await entrerCommeProprietaire(page);
      await page.getByText('Accès rapide aux cinq modules').waitFor();
      await page.evaluate(() => {
        (document.activeElement as HTMLElement | null)?.blur();
      });
      await page.keyboard.press('Tab');
      expect(await page.evaluate(() => document.activeElement?.textContent)).toBe('Aller au contenu');
      await garderCapture(`aller-au-contenu-${largeur}`, await page.screenshot());
      const adresse = page.url();
      await page.keyboard.press('Enter');
      expect(await page.evaluate(() => document.activeElement?.tagName)).toBe('MAIN');
      expect(page.url()).toBe(adresse);
      await page.keyboard.press('Tab');
      expect(await page.evaluate(() => document.activeElement?.closest('main') !== null)).toBe(true);
      await page.close();
    },
  );
});
