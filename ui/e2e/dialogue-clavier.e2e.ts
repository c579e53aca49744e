// The application's dialogs by keyboard in Chromium: Tab and Shift+Tab go round the dialog's own
// buttons and never reach the screen under the veil; Escape closes it and the keyboard resumes
// from the button that opened it.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import type { PageInterface } from './outils/interface-chromium';
import { fichePiece } from './outils/fiche-piece';
import { selecteurAccesModule } from './outils/coquille';
import { ouvrirAvecPiecesEcrites } from './outils/pieces-ecrites';

const GRIOT = 'Le Griot du Fleuve';
let application: PageInterface;
let page: Page;

beforeAll(async () => {
  application = await ouvrirAvecPiecesEcrites([
    fichePiece({ id: 'p-griot', code_piece: 'P-001', titre_spectacle: GRIOT, date_creation: '20/11/2026' }),
    fichePiece({ id: 'p-autre', code_piece: 'P-002', titre_spectacle: 'Autre', date_creation: '21/11/2026' }),
  ]);
  ({ page } = application);
  await page.reload();
  await page.locator(selecteurAccesModule('module1')).click();
  await page.getByRole('row').filter({ hasText: GRIOT }).first().waitFor();
}, 120_000);

afterAll(async () => {
  expect(application.erreurs).toEqual([]);
  await application.fermer();
});

const dansLeDialogue = () => page.evaluate(() => document.activeElement?.closest('[role="alertdialog"]') !== null);
const texteActif = () => page.evaluate(() => document.activeElement?.textContent.trim() ?? '');

// What opens each dialog, by keyboard from its button, and that button's text.
const DIALOGUES: readonly (readonly [string, string, () => Promise<void>])[] = [
  [
    'la suppression d’une fiche',
    'Supprimer (1)',
    async () => {
      await page.getByRole('row').filter({ hasText: GRIOT }).first().getByRole('checkbox').check();
    },
  ],
  [
    'le vidage de la corbeille',
    'Vider la corbeille',
    async () => {
      await page.getByRole('row').filter({ hasText: 'Autre' }).first().getByRole('checkbox').check();
      // The first record stays ticked from the dialog cancelled before.
      await page.getByRole('button', { name: 'Supprimer (2)' }).click();
      await page.getByRole('button', { name: 'Confirmer la suppression' }).click();
      await page.locator('.korvel-barre-laterale [data-cle="corbeille"]').click();
      await page.getByRole('region', { name: 'Corbeille' }).getByRole('listitem').first().waitFor();
    },
  ],
];

describe('les dialogues au clavier', () => {
  it.each(DIALOGUES)(
    '%s : Tab reste dans le dialogue, Échap rend la main au bouton',
    async (_nom, bouton, preparer) => {
      await preparer();
      const ouvrir = page.getByRole('button', { name: bouton, exact: true }).first();
      await ouvrir.focus();
      await page.keyboard.press('Enter');
      await page.getByRole('alertdialog').waitFor();
      for (const touche of ['Tab', 'Tab', 'Tab', 'Shift+Tab', 'Shift+Tab', 'Shift+Tab', 'Shift+Tab']) {
        await page.keyboard.press(touche);
        expect(await dansLeDialogue(), `après ${touche}`).toBe(true);
      }
      await page.keyboard.press('Escape');
      await expect.poll(() => page.getByRole('alertdialog').count()).toBe(0);
      expect(await texteActif()).toBe(bouton);
    },
  );
});
