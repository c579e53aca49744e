// The troupe's agenda in Chromium with a real IndexedDB on disk, at phone and desktop widths: the
// example data shown in their month, today marked, a record opened from the agenda and the back
// action returning to the same month, a place clash said in the rehearsal form and marked in the
// agenda, the calendar file and the month's document. Screenshots at 390, 640 and 1280 px.
import { afterEach, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { readFile } from 'node:fs/promises';
import { garderCapture } from './outils/captures';
import { ouvrirPageAvecExemples } from './outils/page-exemples';

// The examples are dated November and December 2026: the clock is pinned inside their month.
const AUJOURDHUI = new Date('2026-12-14T10:00:00');
const CONFLIT_ATTENDU =
  'Attention : le 12/12/2026, la troupe est déjà prévue à Espace Culturel Bertin Malonga Nkéri (Le Mariage du Chef de Quartier).';

let aFermer: (() => Promise<void>)[] = [];

afterEach(async () => {
  for (const fermer of aFermer.reverse()) await fermer();
  aFermer = [];
});

const ouvrirAvecExemples = (largeur: number) => ouvrirPageAvecExemples(largeur, AUJOURDHUI, aFermer);

const telephone = (page: Page) => (page.viewportSize()?.width ?? 1280) < 640;

async function allerAgenda(page: Page): Promise<void> {
  if (telephone(page)) {
    await page.locator('.korvel-barre-inferieure [data-cle="plus"]').click();
    await page.locator('.korvel-tiroir [data-cle="agenda"]').click();
  } else {
    await page.locator('.korvel-barre-laterale [data-cle="agenda"]').click();
  }
  await page.locator('.korvel-agenda').waitFor();
}

// On a phone the agenda has no bottom bar: the modules drawer leads to the module.
async function allerRepetitions(page: Page): Promise<void> {
  if (telephone(page)) {
    await page.getByRole('button', { name: 'Modules', exact: true }).click();
    await page.locator('.korvel-tiroir [data-cle="module2"]').click();
  } else {
    await page.locator('.korvel-barre-laterale [data-cle="module2"]').click();
  }
  await page.locator('.korvel-ecran-module').waitFor();
}

const moisAffiche = (page: Page) => page.locator('.korvel-agenda-mois').textContent();
const entrees = (page: Page) => page.locator('.korvel-agenda-entree');

describe('agenda de la troupe dans Chromium', () => {
  it.each([390, 1280])('à %i px : mois des exemples, ouverture d’une fiche et retour au même mois', async (largeur) => {
    const { page, erreurs } = await ouvrirAvecExemples(largeur);
    await allerAgenda(page);
    expect(await moisAffiche(page)).toBe('Décembre 2026');
    // December: a rehearsal on the 3rd, a performance on the 12th, a payment still due on the 1st.
    await expect.poll(() => entrees(page).count()).toBe(3);
    expect(await page.locator('[aria-current="date"]').getAttribute('data-jour')).toBe('2026-12-14');
    await expect
      .poll(() => page.locator('[data-genre="paiement"]:not(li)').textContent())
      .toContain('Festival International Ruvaru di Vuvaru');

    await page.getByRole('button', { name: 'Mois précédent' }).click();
    expect(await moisAffiche(page)).toBe('Novembre 2026');
    // Two rehearsals and two performances; November's two operations are settled.
    await expect.poll(() => entrees(page).count()).toBe(4);
    // November was read ahead: once shown, the grid is no longer marked as waiting (nor faded).
    await page.locator('.korvel-agenda[data-mois="2026-11"]:not([aria-busy])').waitFor();
    await garderCapture(`agenda-${String(largeur)}`, await page.screenshot({ fullPage: true }));

    await entrees(page).filter({ hasText: 'Les Tambours du Carrefour' }).first().click();
    await page.locator('.korvel-ecran-module[data-vue="fiche"]').waitFor();
    expect(await page.locator('.korvel-fiche-titre').textContent()).toContain('SPE-THE-01');
    if (telephone(page)) await page.goBack();
    else await page.getByRole('button', { name: '← Retour' }).click();
    await page.locator('.korvel-agenda').waitFor();
    expect(await moisAffiche(page)).toBe('Novembre 2026');
    await page.getByRole('button', { name: "Aujourd'hui" }).click();
    expect(await moisAffiche(page)).toBe('Décembre 2026');

    // The rehearsal form warns as soon as date and place say the troupe is elsewhere that day.
    await allerRepetitions(page);
    await page.getByRole('button', { name: 'Ajouter Séance de répétition' }).click();
    await page.locator('#korvel-champ-date_seance').fill('12/12/2026');
    await page.locator('#korvel-champ-lieu_plateau').fill('Salle paroissiale de Moungali');
    await expect.poll(() => page.locator('.korvel-champ-avertissement').textContent()).toBe(CONFLIT_ATTENDU);
    // The same place, written without accents and in capitals, is no clash.
    await page.locator('#korvel-champ-lieu_plateau').fill('ESPACE CULTUREL BERTIN MALONGA NKERI');
    await expect.poll(() => page.locator('.korvel-champ-avertissement').count()).toBe(0);
    await page.locator('#korvel-champ-lieu_plateau').fill('Salle paroissiale de Moungali');
    await page.locator('.korvel-champ-avertissement').waitFor();
    await garderCapture(`agenda-formulaire-${String(largeur)}`, await page.screenshot({ fullPage: true }));
    expect(erreurs).toEqual([]);
  });

  it('marque le jour en conflit, exporte le calendrier et ouvre le mois en document A4', async () => {
    const { page, erreurs } = await ouvrirAvecExemples(1280);
    await allerRepetitions(page);
    await page.getByRole('button', { name: 'Ajouter Séance de répétition' }).click();
    await page.locator('#korvel-champ-date_seance').fill('12/12/2026');
    await page.locator('#korvel-champ-piece_travaillee').fill('Les Tambours du Carrefour');
    await page.locator('#korvel-champ-lieu_plateau').fill('Salle paroissiale de Moungali');
    await page.locator('#korvel-champ-comediens_presents').fill('5');
    await page.locator('#korvel-champ-frais_collation_transport').fill('5000');
    // A warning never blocks the save.
    await page.locator('.korvel-champ-avertissement').waitFor();
    await page.getByRole('button', { name: 'Enregistrer', exact: true }).click();
    await expect
      .poll(() => page.locator('.korvel-ligne-message-texte').textContent())
      .toBe('Enregistrement créé avec succès.');

    await allerAgenda(page);
    const jour = page.locator('td[data-jour="2026-12-12"]');
    expect(await jour.getAttribute('data-conflit')).toBe('oui');
    expect(await jour.textContent()).toContain('Conflit de lieux');
    expect(await page.locator('td[data-conflit="oui"]').count()).toBe(1);
    await garderCapture('agenda-conflit-1280', await page.screenshot({ fullPage: true }));

    const [telechargement] = await Promise.all([
      page.waitForEvent('download'),
      page.getByRole('button', { name: 'Exporter le calendrier (.ics)' }).click(),
    ]);
    expect(telechargement.suggestedFilename()).toBe('agenda-troupe-2026-12.ics');
    const ics = await readFile(await telechargement.path(), 'utf8');
    expect(ics.match(/BEGIN:VEVENT/g)).toHaveLength(4);
    expect(ics).toContain('LOCATION:Salle paroissiale de Moungali');
    await expect
      .poll(() => page.locator('.korvel-ligne-message-texte').textContent())
      .toMatch(/^4 événement\(s\) exporté\(s\) au calendrier\. /);

    await page.getByRole('button', { name: 'PDF / Imprimer le mois' }).click();
    const visionneuse = page.getByRole('dialog', { name: 'Visualiseur PDF A4 : Agenda de la troupe — Décembre 2026' });
    await visionneuse.waitFor();
    expect(await visionneuse.textContent()).toContain('Conflits de lieux');
    await page.keyboard.press('Escape');
    await visionneuse.waitFor({ state: 'detached' });

    await page.setViewportSize({ width: 640, height: 860 });
    await garderCapture('agenda-640', await page.screenshot({ fullPage: true }));
    expect(erreurs).toEqual([]);
  });
});
