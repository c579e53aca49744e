// The troupe's people in Chromium with a real IndexedDB on disk, at phone and desktop widths:
// members created in the Troupe screen (one with a long unbroken name), cast in two plays, a
// rehearsal's call given its times, a person clash said in the form of another rehearsal that
// evening and marked on the agenda's day, and that day's call sheet with one WhatsApp message per
// person called and its A4 document. Screenshots at 390 and 1280 px.
import { afterEach, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { garderCapture } from './outils/captures';
import { ouvrirPageAvecExemples } from './outils/page-exemples';

const AUJOURDHUI = new Date('2026-11-20T10:00:00');
const NOM_LONG = 'Jean-Baptiste-Okemba-Mavoungou-Tchicaya-Loubaki';
const CLASH_FORMULAIRE =
  'Attention : Awa Mabiala est aussi convoqué·e le 30/11/2026 : répétition « Les Tambours du Carrefour » à Grande Salle Institut Français (18:00–21:00).';

const NOMS_MODULES: Readonly<Record<string, string>> = {
  module1: 'Créations, Pièces & Distribution',
  module2: 'Répétitions, Filages & Troupe',
};

let aFermer: (() => Promise<void>)[] = [];

afterEach(async () => {
  for (const fermer of aFermer.reverse()) await fermer();
  aFermer = [];
});

const ouvrir = (largeur: number) => ouvrirPageAvecExemples(largeur, AUJOURDHUI, aFermer);

const telephone = (page: Page) => (page.viewportSize()?.width ?? 1280) < 640;

async function aller(page: Page, cle: string): Promise<void> {
  if (!telephone(page)) {
    await page.locator(`.korvel-barre-laterale [data-cle="${cle}"]`).click();
  } else if (['module1', 'module2', 'module3', 'troupe'].includes(cle)) {
    await page.getByRole('button', { name: 'Modules', exact: true }).click();
    await page.locator(`.korvel-tiroir [data-cle="${cle}"]`).click();
  } else {
    await page.locator('.korvel-barre-inferieure [data-cle="plus"]').click();
    await page.locator(`.korvel-tiroir [data-cle="${cle}"]`).click();
  }
}

async function nouveauMembre(page: Page, nom: string, telephoneMembre: string, indisponible?: string) {
  await page.getByRole('button', { name: 'Nouveau membre' }).click();
  const formulaire = page.getByRole('form', { name: 'Fiche du membre' });
  await formulaire.getByLabel('Nom *').fill(nom);
  await formulaire.getByLabel('Téléphone (WhatsApp)').fill(telephoneMembre);
  await formulaire.getByLabel('comédien·ne').check();
  if (indisponible) {
    await formulaire.getByRole('button', { name: 'Ajouter une indisponibilité' }).click();
    await page.locator('#korvel-troupe-debut-0').fill(indisponible);
    await page.locator('#korvel-troupe-fin-0').fill(indisponible);
    await formulaire.getByLabel('Raison (visible du propriétaire seulement)').fill('Deuil familial');
  }
  await formulaire.getByRole('button', { name: 'Enregistrer' }).click();
  await page.getByRole('article', { name: `Membre ${nom}` }).waitFor();
}

async function allerListe(page: Page, module: string): Promise<void> {
  const liste = page.locator(`.korvel-ecran-module[aria-label="${NOMS_MODULES[module] ?? ''}"][data-vue="liste"]`);
  if (await liste.isVisible()) return;
  await aller(page, module);
  await liste.waitFor();
}

// A module left on a record's view would come back to it: each journey step leaves by the list.
async function quitterFiche(page: Page): Promise<void> {
  if (telephone(page)) await page.goBack();
  else await page.getByRole('button', { name: /^← Retour/ }).click();
  await page.locator('.korvel-ecran-module[data-vue="liste"]').waitFor();
}

async function ouvrirFiche(page: Page, module: string, texte: string): Promise<void> {
  await allerListe(page, module);
  // The search reads every field, shown or not: the only row left is the record. A module just
  // opened may still clear its search once its records are read: the search is typed again.
  const recherche = page.getByPlaceholder('Rechercher…');
  await expect
    .poll(async () => {
      if ((await recherche.inputValue()) !== texte) await recherche.fill(texte);
      return page.locator('.korvel-ecran-module tr[data-ligne]').count();
    })
    .toBe(1);
  const ligne = page.locator('.korvel-ecran-module tr[data-ligne]');
  if (telephone(page)) await ligne.click();
  else await ligne.getByRole('button', { name: 'Ouvrir' }).click();
  await page.locator('.korvel-ecran-module[data-vue="fiche"]').waitFor();
}

async function distribuer(page: Page, nom: string, role: string): Promise<void> {
  const section = page.getByRole('region', { name: 'Distribution' });
  await section.getByLabel('Membre').selectOption({ label: nom });
  await section.getByLabel('Rôle').fill(role);
  await section.getByRole('button', { name: 'Ajouter à la distribution' }).click();
  await section.getByText(role).waitFor();
}

describe('la troupe dans Chromium', () => {
  it.each([390, 1280])(
    'à %i px : membres, distribution, convocation, conflit et feuille de service',
    async (largeur) => {
      const { page, erreurs } = await ouvrir(largeur);
      await aller(page, 'troupe');
      await page.getByRole('region', { name: 'Troupe' }).waitFor();
      await nouveauMembre(page, 'Awa Mabiala', '+242 06 123 45 67', '05/12/2026');
      expect(await page.getByRole('article').textContent()).toContain('Le 05/12/2026 — Deuil familial');
      await page.getByRole('button', { name: 'Retour à la liste' }).click();
      await nouveauMembre(page, NOM_LONG, '');
      await page.getByRole('button', { name: 'Retour à la liste' }).click();
      await expect.poll(() => page.locator('.korvel-troupe-membre').count()).toBe(2);
      await garderCapture(`troupe-membres-${String(largeur)}`, await page.screenshot({ fullPage: true }));

      await ouvrirFiche(page, 'module1', 'Les Tambours du Carrefour');
      await distribuer(page, 'Awa Mabiala', 'Mama Nzinga');
      await distribuer(page, NOM_LONG, 'Le griot');
      await garderCapture(`troupe-distribution-${String(largeur)}`, await page.screenshot({ fullPage: true }));
      await quitterFiche(page);
      await ouvrirFiche(page, 'module1', 'Le Mariage du Chef de Quartier');
      await distribuer(page, 'Awa Mabiala', 'La mariée');
      await quitterFiche(page);

      // The Tambours rehearsal of 30/11 calls its cast from 18:00 to 21:00.
      await ouvrirFiche(page, 'module2', 'REP-THE-02');
      const convocation = page.getByRole('region', { name: 'Convocation' });
      await expect
        .poll(() => convocation.getByRole('list', { name: 'Membres convoqués' }).textContent())
        .toContain('Mama Nzinga');
      await convocation.getByLabel('Heure de convocation').fill('18:00');
      await convocation.getByLabel('Heure de fin').fill('21:00');
      await convocation.getByRole('button', { name: 'Enregistrer les horaires' }).click();
      await expect.poll(() => convocation.getByLabel('Heure de fin').inputValue()).toBe('21:00');
      await expect.poll(() => page.locator('.korvel-fiche-version').textContent()).toBe('Version 2');
      await garderCapture(`troupe-convocation-${String(largeur)}`, await page.screenshot({ fullPage: true }));
      await quitterFiche(page);

      // Another rehearsal that evening, of the other play Awa is cast in, elsewhere.
      await aller(page, 'module2');
      await page.getByRole('button', { name: 'Ajouter Séance de répétition' }).click();
      await page.locator('#korvel-champ-date_seance').fill('30/11/2026');
      await page.locator('#korvel-champ-piece_travaillee').fill('le mariage du chef de quartier');
      await page.locator('#korvel-champ-lieu_plateau').fill('Cour Espace Culturel Poto-Poto');
      await page.locator('#korvel-champ-comediens_presents').fill('5');
      await page.locator('#korvel-champ-frais_collation_transport').fill('5000');
      await expect
        .poll(() => page.locator('.korvel-champ-avertissement').allTextContents())
        .toContain(CLASH_FORMULAIRE);
      await garderCapture(`troupe-conflit-formulaire-${String(largeur)}`, await page.screenshot({ fullPage: true }));
      await page.getByRole('button', { name: 'Enregistrer', exact: true }).click();
      await expect
        .poll(() => page.locator('.korvel-ligne-message-texte').textContent())
        .toBe('Enregistrement créé avec succès.');

      await aller(page, 'agenda');
      await page.locator('.korvel-agenda').waitFor();
      const jour = page.locator('[data-jour="2026-11-30"]');
      await expect.poll(() => jour.getAttribute('data-conflit-personnes')).toBe('oui');
      expect(await jour.textContent()).toContain('Conflit de personnes');
      await garderCapture(`troupe-agenda-${String(largeur)}`, await page.screenshot({ fullPage: true }));

      await jour.getByRole('button', { name: 'Feuille de service du 30/11/2026' }).click();
      const dialogue = page.getByRole('alertdialog', { name: 'Feuille de service du 30/11/2026' });
      await dialogue.waitFor();
      expect(
        await dialogue.getByRole('list', { name: 'Messages WhatsApp' }).getByRole('button').allTextContents(),
      ).toEqual(['WhatsApp · Awa Mabiala', `WhatsApp · ${NOM_LONG}`]);
      await garderCapture(`troupe-feuille-${String(largeur)}`, await page.screenshot({ fullPage: true }));
      await dialogue.getByRole('button', { name: 'Aperçu & PDF A4' }).click();
      const visionneuse = page.getByRole('dialog', { name: /^Visualiseur PDF A4 : Feuille de service/ });
      await visionneuse.waitFor();
      const texte = await visionneuse.textContent();
      for (const attendu of [
        '18:00–21:00',
        'Cour Espace Culturel Poto-Poto',
        'Awa Mabiala (La mariée)',
        'Sous réserve de modification',
      ]) {
        expect(texte).toContain(attendu);
      }
      await garderCapture(`troupe-feuille-a4-${String(largeur)}`, await page.screenshot({ fullPage: true }));
      await page.keyboard.press('Escape');
      await visionneuse.waitFor({ state: 'detached' });

      // Three Mondays of the Tambours at the court: the one of 30/11 clashes before anything is saved.
      await allerListe(page, 'module2');
      await page.getByRole('button', { name: 'Créer une série' }).click();
      const serie = page.getByRole('alertdialog', { name: 'Créer une série de répétitions' });
      // Typing starts in the series' first field, not on a date's calendar button further down.
      await expect
        .poll(() => page.evaluate(() => document.activeElement?.closest('label')?.textContent))
        .toBe('Spectacle répété');
      await serie.getByLabel('Spectacle répété').fill('Les Tambours du Carrefour');
      await serie.getByLabel('Lieu / Espace').fill('Cour Espace Culturel Poto-Poto');
      await serie.getByLabel('lundi').check();
      await page.locator('#korvel-serie-du').fill('23/11/2026');
      await page.locator('#korvel-serie-au').fill('07/12/2026');
      await serie.getByLabel('Heure de convocation').fill('18:00');
      await serie.getByLabel('Heure de fin').fill('21:00');
      await serie.getByText('3 répétition(s) seront créées.').waitFor();
      await serie.getByRole('button', { name: 'Vérifier les conflits' }).click();
      const conflits = serie.getByRole('list', { name: 'Conflits de la série' });
      await conflits.waitFor();
      expect(await conflits.getByRole('listitem').allTextContents()).toEqual([
        expect.stringMatching(/^30\/11\/2026 : .*Grande Salle Institut Français.*Awa Mabiala/),
      ]);
      await garderCapture(`troupe-serie-${String(largeur)}`, await page.screenshot({ fullPage: true }));
      await serie.getByRole('button', { name: 'Enregistrer les 3 répétitions' }).click();
      await expect
        .poll(() => page.locator('.korvel-ligne-message-texte').textContent())
        .toBe('Série créée : 3 répétition(s) enregistrée(s).');
      // The examples' three, the one typed above and the series'.
      await page.getByPlaceholder('Rechercher…').fill('');
      await expect.poll(() => page.locator('.korvel-ecran-module tr[data-ligne]').count()).toBe(7);

      // Awa's page lists her calls, each with its clash.
      await aller(page, 'troupe');
      await page.locator('.korvel-troupe-membre').filter({ hasText: 'Awa Mabiala' }).click();
      const convocationsAwa = page.getByRole('region', { name: 'Convocations à venir' });
      await expect
        .poll(() => convocationsAwa.textContent())
        .toContain('Attention : Awa Mabiala est aussi convoqué·e le 30/11/2026');
      await garderCapture(`troupe-page-membre-${String(largeur)}`, await page.screenshot({ fullPage: true }));
      expect(erreurs).toEqual([]);
    },
  );
});
