// A module list of several hundred records in Chromium on a real IndexedDB: only the rows near the
// viewport are rendered, yet the viewport never shows a gap where rows belong: not in the first
// frame that shows rows, whatever the window's height, nor once scrolled to the middle or the end.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import type { PageInterface } from './outils/interface-chromium';
import { fichePiece } from './outils/fiche-piece';
import { selecteurAccesModule } from './outils/coquille';
import { ouvrirAvecPiecesEcrites } from './outils/pieces-ecrites';

const NOMBRE = 400;
const JOUR = 86_400_000;

let application: PageInterface;
let page: Page;

// One creation date per record, newest last: the list's default sort (newest first) shows the
// last one written at the top and the first one at the very end.
function fiche(rang: number): Record<string, unknown> {
  const date = new Date(Date.UTC(2020, 0, 1) + rang * JOUR);
  const jj = String(date.getUTCDate()).padStart(2, '0');
  const mm = String(date.getUTCMonth() + 1).padStart(2, '0');
  const horodatage = date.toISOString();
  return fichePiece({
    id: `longue-${String(rang)}`,
    code_piece: `LL-${String(rang).padStart(3, '0')}`,
    date_creation: `${jj}/${mm}/${String(date.getUTCFullYear())}`,
    titre_spectacle: `Pièce de la longue liste n° ${String(rang)}`,
    genre_dramatique: 'Comédie satirique populaire',
    cree_le: horodatage,
    modifie_le: horodatage,
  });
}

beforeAll(async () => {
  application = await ouvrirAvecPiecesEcrites(Array.from({ length: NOMBRE }, (_, rang) => fiche(rang)));
  ({ page } = application);
  // Notes, in the frame that first shows rows (before anything runs after it), how far down the
  // rendered rows reach.
  await page.addInitScript(() => {
    new MutationObserver((_mutations, observateur) => {
      if (!document.querySelector('tr[data-ligne]')) return;
      observateur.disconnect();
      requestAnimationFrame(() => {
        const lignes = document.querySelectorAll('tr[data-ligne]');
        const bas = lignes[lignes.length - 1]?.getBoundingClientRect().bottom ?? 0;
        (window as unknown as { __premiereImage?: unknown }).__premiereImage = { bas, lignes: lignes.length };
      });
    }).observe(document, { childList: true, subtree: true });
  });
});

afterAll(async () => {
  expect(application.erreurs).toEqual([]);
  await application.fermer();
});

const lignes = () => page.locator('tbody tr[data-ligne]');

// Whether rendered rows run from the top of the viewport (or the top of the table, if lower) to its
// bottom (or the end of the table, if higher).
const vueCouverte = () =>
  page.evaluate(() => {
    const rendues = [...document.querySelectorAll('tbody tr[data-ligne]')].map((l) => l.getBoundingClientRect());
    const corps = document.querySelector('tbody')?.getBoundingClientRect();
    const premiere = rendues[0];
    const derniere = rendues[rendues.length - 1];
    if (!corps || !premiere || !derniere) return false;
    const haut = Math.max(0, corps.top);
    const bas = Math.min(window.innerHeight, corps.bottom);
    return premiere.top <= haut + 1 && derniere.bottom >= bas - 1;
  });

async function ouvrirLaListe(largeur: number, hauteur: number): Promise<{ bas: number; lignes: number }> {
  await page.setViewportSize({ width: largeur, height: hauteur });
  await page.reload();
  await page.locator(selecteurAccesModule('module1')).click();
  await page.getByText(`${String(NOMBRE)} éléments`).waitFor();
  const premiereImage = await page.waitForFunction(
    () => (window as unknown as { __premiereImage?: { bas: number; lignes: number } }).__premiereImage,
  );
  return (await premiereImage.jsonValue()) as { bas: number; lignes: number };
}

describe('longue liste d’un module', () => {
  it.each([
    [1280, 900],
    [1280, 1600],
    [390, 800],
    [390, 1400],
  ])('remplit la vue dès la première image, puis garde une réserve (%i × %i)', async (largeur, hauteur) => {
    const premiereImage = await ouvrirLaListe(largeur, hauteur);
    expect(premiereImage.bas).toBeGreaterThanOrEqual(hauteur);

    // The reserve around the visible rows comes after that frame; the rest stays unrendered.
    await expect.poll(() => lignes().count()).toBeGreaterThan(premiereImage.lignes);
    expect(await lignes().count()).toBeLessThan(NOMBRE);
    expect(await lignes().first().textContent()).toContain(`LL-${String(NOMBRE - 1)}`);
  });

  it('rend les lignes de l’endroit où l’on défile, jusqu’à la dernière', async () => {
    await ouvrirLaListe(1280, 900);
    // Where the page stands a few frames after a jump of the scrollbar to the middle.
    const apresSaut = await page.evaluate(async () => {
      const cible = Math.round(document.documentElement.scrollHeight / 2);
      window.scrollTo(0, cible);
      for (let image = 0; image < 10; image += 1) await new Promise((suite) => requestAnimationFrame(suite));
      return { cible, position: Math.round(window.scrollY) };
    });
    expect(apresSaut.position).toBe(apresSaut.cible);
    await expect.poll(vueCouverte).toBe(true);
    const auMilieu = Number((await lignes().first().textContent())?.match(/LL-(\d+)/)?.[1]);
    expect(Math.abs(auMilieu - NOMBRE / 2)).toBeLessThan(NOMBRE / 10);

    await page.evaluate(() => {
      window.scrollTo(0, document.documentElement.scrollHeight);
    });
    await expect.poll(vueCouverte).toBe(true);
    await expect.poll(() => lignes().last().textContent()).toContain('LL-000');
    expect(await page.locator('tbody tr[data-ligne]', { hasText: 'LL-000' }).isVisible()).toBe(true);
  });
});
