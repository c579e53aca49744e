// The A4 preview of a list whose cells hold long unbroken words (an e-mail address, an address on
// the web, a word of 90 letters) among ordinary ones: a word breaks only when it is wider than its
// cell, and nothing is drawn past its cell, in both orientations and at a phone's, a tablet's and
// a desktop's width.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { garderCapture } from './outils/captures';
import { ouvrirApercuListe, visionneuseA4 } from './outils/apercu-liste';
import { ADRESSE, COURRIEL, fichesMotsLongs, MOT_90 } from './outils/fiches-mots-longs';
import type { PageInterface } from './outils/interface-chromium';
import { motsHorsDeLeurCellule } from './outils/mots-coupes';

const LIGNES = fichesMotsLongs().length;

let application: PageInterface;
let page: Page;

beforeAll(async () => {
  application = await ouvrirApercuListe(fichesMotsLongs(), 'ML-0');
  ({ page } = application);
}, 120_000);

afterAll(async () => {
  expect(application.erreurs).toEqual([]);
  await application.fermer();
});

const visionneuse = () => visionneuseA4(page);

describe('aperçu A4 et mots longs', () => {
  it.each(['Paysage', 'Portrait'])(
    'en %s, un mot ne se coupe que plus large que sa cellule, et rien ne sort de la sienne',
    async (orientation) => {
      await visionneuse().getByRole('button', { name: orientation, exact: true }).click();
      for (const largeur of [390, 1024, 1280]) {
        await page.setViewportSize({ width: largeur, height: 900 });
        await visionneuse().getByRole('button', { name: 'Largeur', exact: true }).click();
        await page
          .locator('.korvel-a4-tableau tbody tr')
          .nth(LIGNES - 1)
          .waitFor();
        const mesure = await page.evaluate(motsHorsDeLeurCellule, '.korvel-a4-tableau th, .korvel-a4-tableau td');
        const tableauDansLaFeuille = await page.evaluate(() => {
          const feuille = document.querySelector('.korvel-a4')?.getBoundingClientRect();
          const tableau = document.querySelector('.korvel-a4-tableau')?.getBoundingClientRect();
          return Boolean(feuille && tableau && tableau.right <= feuille.right && tableau.left >= feuille.left);
        });
        await garderCapture(
          `apercu-mots-longs-${orientation.toLowerCase()}-${String(largeur)}`,
          await page.screenshot(),
        );
        expect(mesure.coupes, `${orientation} ${String(largeur)} px`).toEqual([]);
        expect(mesure.debordants, `${orientation} ${String(largeur)} px`).toEqual([]);
        expect(tableauDansLaFeuille, `${orientation} ${String(largeur)} px`).toBe(true);
      }
      // The long words themselves are all there, broken inside their cells.
      const texte = (await page.locator('.korvel-a4-tableau').textContent()) ?? '';
      for (const mot of [ADRESSE, MOT_90, ...(orientation === 'Paysage' ? [COURRIEL] : [])]) {
        expect(texte).toContain(mot);
      }
    },
  );
});
