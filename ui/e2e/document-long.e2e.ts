// A list document of 5,000 records (about three hundred landscape pages) in Chromium: the PDF is
// written away from the window, which keeps answering clicks while "Page N sur M" and its bar
// advance; "Annuler" stops it and nothing is saved; the finished file is read back with poppler.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import type { Download, Page } from 'playwright-core';
import { ouvrirApercuListe, visionneuseA4 } from './outils/apercu-liste';
import type { PageInterface } from './outils/interface-chromium';
import { fichePiece } from './outils/fiche-piece';
import { garderCapture } from './outils/captures';
import { lirePdf } from './outils/pdf';

const NOMBRE = 5000;
const MESSAGE_ANNULE = 'Export PDF annulé : aucun fichier enregistré.';

let application: PageInterface;
let page: Page;
let dossier: string;
const telechargements: Download[] = [];

beforeAll(async () => {
  dossier = await mkdtemp(join(tmpdir(), 'korvel-document-long-'));
  application = await ouvrirApercuListe(
    Array.from({ length: NOMBRE }, (_, rang) =>
      fichePiece({
        id: `long-${String(rang)}`,
        code_piece: `DL-${String(rang).padStart(4, '0')}`,
        date_creation: '12/03/2026',
        titre_spectacle: `Les Griots du Fleuve, acte ${String(rang)}`,
        cree_le: '2026-03-12T10:00:00.000Z',
        modifie_le: '2026-03-12T10:00:00.000Z',
      }),
    ),
    `${String(NOMBRE)} éléments`,
  );
  ({ page } = application);
  page.on('download', (telechargement) => telechargements.push(telechargement));
}, 120_000);

afterAll(async () => {
  expect(application.erreurs).toEqual([]);
  await application.fermer();
  await rm(dossier, { recursive: true, force: true });
});

const visionneuse = () => visionneuseA4(page);
const barre = () => visionneuse().locator('.korvel-visionneuse-travail');
const statut = () => visionneuse().locator('.korvel-visionneuse-statut');
const enregistrerPdf = () => visionneuse().getByRole('button', { name: 'Enregistrer PDF' }).click();
const textePage = /^Page (\d+) sur (\d+)$/u;

describe('document de 5 000 lignes', () => {
  it('répond aux clics pendant la mise en page, montre « Page N sur M » et sa barre, puis enregistre le PDF entier', async () => {
    const zoom = async () => visionneuse().locator('.korvel-visionneuse-echelle').getAttribute('style');
    const zoomAvant = await zoom();
    await enregistrerPdf();
    await barre().waitFor();
    // A click served while the PDF is being written: the bar is still there once the zoom changed.
    await visionneuse().getByRole('button', { name: 'Zoom avant' }).click();
    expect(await zoom()).not.toBe(zoomAvant);
    expect(await barre().isVisible()).toBe(true);

    const vus = new Set<string>();
    let pagesAnnoncees = 0;
    await expect
      .poll(
        async () => {
          const texte =
            (await barre()
              .locator('.korvel-barre-travail-texte')
              .textContent()
              .catch(() => null)) ?? '';
          const trouve = textePage.exec(texte);
          if (trouve) {
            vus.add(texte);
            pagesAnnoncees = Number(trouve[2]);
            if (vus.size === 2) await garderCapture('document-long-progression', await page.screenshot());
          }
          return telechargements.length;
        },
        { timeout: 240_000, interval: 100 },
      )
      .toBe(1);
    // More than one step was shown, the bar's value following the text.
    expect(vus.size).toBeGreaterThan(1);
    await expect.poll(() => barre().count()).toBe(0);
    await expect.poll(() => statut().textContent()).toMatch(/téléchargé\./u);

    const chemin = join(dossier, 'long.pdf');
    await telechargements[0]?.saveAs(chemin);
    const pdf = await lirePdf(chemin);
    expect(pdf.pages).toBe(pagesAnnoncees);
    expect(pdf.pages).toBeGreaterThan(250);
    expect(pdf.taillePage).toBe('841.89 x 595.28');
    expect(pdf.textes[0]).toContain('Réf.');
    expect(pdf.textes[0]).toContain(`A4 Paysage · Page 1 sur ${String(pdf.pages)}`);
    expect(pdf.textes.at(-1)).toContain(`TOTAL (${String(NOMBRE)})`);
    expect(pdf.textes.at(-1)).toContain(`Page ${String(pdf.pages)} sur ${String(pdf.pages)}`);
  }, 300_000);

  it('« Annuler » arrête le PDF : rien n’est téléchargé, le message le dit, un nouvel essai repart', async () => {
    await enregistrerPdf();
    await barre().waitFor();
    await garderCapture('document-long-annuler', await page.screenshot());
    // The buttons that cannot run meanwhile are disabled; the focus they had stays in the viewer,
    // where Escape is heard, and comes back to "Enregistrer PDF" once the PDF is stopped.
    const focusDansVisionneuse = () =>
      page.evaluate(() => Boolean(document.activeElement?.closest('.korvel-visionneuse')));
    expect(await visionneuse().getByRole('button', { name: 'Imprimer' }).isDisabled()).toBe(true);
    expect(await focusDansVisionneuse()).toBe(true);
    await barre().getByRole('button', { name: 'Annuler' }).click();
    await expect.poll(() => statut().textContent()).toContain(MESSAGE_ANNULE);
    expect(await barre().count()).toBe(0);
    expect(await page.evaluate(() => document.activeElement?.textContent.trim())).toBe('Enregistrer PDF');
    // Long enough for a PDF that was not really stopped to reach the download.
    await page.waitForTimeout(1500);
    expect(telechargements).toHaveLength(1);
    await enregistrerPdf();
    await barre().waitFor();
    await barre().getByRole('button', { name: 'Annuler' }).click();
    await expect.poll(() => statut().textContent()).toContain(MESSAGE_ANNULE);
  }, 120_000);

  it('sur un téléphone (390 px), la barre et « Annuler » tiennent dans la visionneuse, Échap la ferme et arrête le PDF', async () => {
    await page.setViewportSize({ width: 390, height: 844 });
    await enregistrerPdf();
    await barre().waitFor();
    await expect
      .poll(() => barre().locator('.korvel-barre-travail-texte').textContent(), { timeout: 120_000 })
      .toMatch(textePage);
    await garderCapture('document-long-telephone', await page.screenshot());
    const annuler = await barre().getByRole('button', { name: 'Annuler' }).boundingBox();
    expect((annuler?.x ?? 0) + (annuler?.width ?? 0)).toBeLessThanOrEqual(390);
    await page.keyboard.press('Escape');
    await visionneuse().waitFor({ state: 'detached' });
    await page.waitForTimeout(1500);
    expect(telechargements).toHaveLength(1);
  }, 180_000);
});
