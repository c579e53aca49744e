// The module screen of the first module on the start page, in Chromium on a real IndexedDB:
// create, edit, validate, keep a draft, search, delete a selection, and the phone layout.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { ouvrirInterfacePersistante, type PageInterface } from './outils/interface-chromium';
import { garderCapture, LARGEURS_ECRAN } from './outils/captures';
import { BASE_APPLICATION, lireBaseDansLaPage } from './outils/lecture-base';
import { ouvrirModuleDepuisAccueil } from './outils/coquille';

const TABLE = 'creations_pieces_theatre';
const NOM_MODULE = 'Créations, Pièces & Distribution';

let application: PageInterface;
let page: Page;
let erreurs: string[];

beforeAll(async () => {
  application = await ouvrirInterfacePersistante();
  ({ page, erreurs } = application);
  await ouvrirModuleDepuisAccueil(page);
  await page.getByText('Aucun élément enregistré dans Créations, Pièces & Distribution.').waitFor();
});

afterAll(async () => {
  await application.fermer();
});

const lireBase = () => page.evaluate(lireBaseDansLaPage, { base: BASE_APPLICATION, table: TABLE });

const champ = (libelle: string) => page.getByLabel(libelle, { exact: false }).first();
const ligne = (texte: string) => page.getByRole('row').filter({ hasText: texte });
const message = () => page.getByRole('status');

async function remplir(valeurs: Record<string, string>): Promise<void> {
  for (const [libelle, valeur] of Object.entries(valeurs)) await champ(libelle).fill(valeur);
}

async function creer(titre: string, plus: Record<string, string> = {}): Promise<void> {
  await page.getByRole('button', { name: 'Ajouter Création théâtrale' }).click();
  await remplir({
    'Date première': '20/11/2026',
    'Titre de la pièce': titre,
    'Auteur & Mise en scène': 'Compagnie des Essais',
    'Durée (min)': '60',
    'Comédiens & Régie': '5',
    'Budget production': '250 000',
    ...plus,
  });
  await page.getByRole('button', { name: 'Enregistrer', exact: true }).click();
  await expect.poll(() => message().textContent()).toContain('Enregistrement créé avec succès.');
  await ligne(titre).first().waitFor();
}

// The message of the previous save stays on screen while the next form is open: the list coming
// back is what says that this save is written.
async function mettreAJour(): Promise<void> {
  await page.getByRole('button', { name: 'Mettre à jour' }).click();
  await expect.poll(() => page.getByRole('heading', { level: 2 }).textContent()).toBe(NOM_MODULE);
  await expect.poll(() => message().textContent()).toContain('Modifications enregistrées.');
}

async function modifierDuree(titre: string, duree: string): Promise<void> {
  await ligne(titre).getByRole('button', { name: 'Modifier' }).click();
  await champ('Durée (min)').fill(duree);
  await mettreAJour();
}

describe('écran du module sur une vraie base IndexedDB', () => {
  it('crée un enregistrement, puis le modifie de la version 3 à la version 4 avec son entrée de journal', async () => {
    await creer('Les Griots du Fleuve');
    await modifierDuree('Les Griots du Fleuve', '61');
    await modifierDuree('Les Griots du Fleuve', '62');
    await ligne('Les Griots du Fleuve').getByRole('button', { name: 'Ouvrir' }).click();
    await page.getByText('Version 3').waitFor();
    await page.getByRole('button', { name: 'Modifier', exact: true }).click();
    await expect
      .poll(() => page.getByRole('heading', { level: 2 }).textContent())
      .toBe('Modifier — Création théâtrale');
    await champ('Durée (min)').fill('63');
    await mettreAJour();

    const { journal, fiches } = await lireBase();
    const fiche = fiches.find((f) => f['titre_spectacle'] === 'Les Griots du Fleuve');
    expect(fiche).toMatchObject({
      version_enregistrement: 4,
      duree_minutes: 63,
      budget_montage: 250000,
      est_exemple: false,
    });
    const id = String(fiche?.['id']);
    expect(journal.filter((e) => e.cible === `${TABLE}:${id}`).map((e) => `${e.action} ${e.details}`)).toEqual([
      'CREATION version=1',
      'MODIFICATION version=2',
      'MODIFICATION version=3',
      'MODIFICATION version=4',
    ]);
    await ligne('Les Griots du Fleuve').getByRole('button', { name: 'Ouvrir' }).click();
    await page.getByText('Version 4').waitFor();
    await page.getByRole('button', { name: '← Retour à la liste' }).click();
  });

  it('montre les erreurs sous leurs champs et n’enregistre rien', async () => {
    const avant = (await lireBase()).fiches.length;
    await page.getByRole('button', { name: 'Ajouter Création théâtrale' }).click();
    await remplir({ 'Date première': '31/02/2026', 'Titre de la pièce': '' });
    await page.getByRole('button', { name: 'Enregistrer', exact: true }).click();
    await page.getByText("La date 31/02/2026 n'existe pas dans le calendrier.").waitFor();
    await page.getByText('Le champ « Titre de la pièce » est obligatoire.').waitFor();
    await page.getByText('Le champ « Auteur & Mise en scène » est obligatoire.').waitFor();
    expect((await lireBase()).fiches).toHaveLength(avant);
  });

  it('garde le brouillon après « Abandonner », et repart des valeurs par défaut après un enregistrement', async () => {
    await remplir({ 'Titre de la pièce': 'Brouillon du soir', 'Date première': '21/11/2026' });
    await page.getByRole('button', { name: 'Annuler' }).click();
    await page.getByRole('alertdialog', { name: 'Modifications non enregistrées' }).waitFor();
    await page.getByRole('button', { name: 'Abandonner' }).click();
    await page.locator('.korvel-ecran-module').getByText('Créations, Pièces & Distribution', { exact: true }).waitFor();

    await page.getByRole('button', { name: 'Ajouter Création théâtrale' }).click();
    expect(await champ('Titre de la pièce').inputValue()).toBe('Brouillon du soir');
    expect(await champ('Date première').inputValue()).toBe('21/11/2026');
    await remplir({
      'Auteur & Mise en scène': 'Atelier',
      'Durée (min)': '45',
      'Comédiens & Régie': '3',
      'Budget production': '1000',
    });
    await page.getByRole('button', { name: 'Enregistrer', exact: true }).click();
    await expect.poll(() => message().textContent()).toContain('Enregistrement créé avec succès.');
    await page.getByRole('button', { name: 'Ajouter Création théâtrale' }).click();
    expect(await champ('Titre de la pièce').inputValue()).toBe('');
    await page.getByRole('button', { name: 'Annuler' }).click();
  });

  it('trouve « Théâtre » en cherchant « theatre »', async () => {
    await creer('Théâtre des Rives');
    await page.getByRole('searchbox', { name: 'Rechercher dans Créations, Pièces & Distribution' }).fill('theatre');
    await expect.poll(() => page.locator('tbody tr[data-ligne]').count()).toBe(1);
    await ligne('Théâtre des Rives').waitFor();
    await page.getByText('1 élément', { exact: true }).waitFor();
    await page.getByRole('searchbox').fill('');
    await expect.poll(() => page.locator('tbody tr[data-ligne]').count()).toBe(3);
  });

  it('supprime deux enregistrements sélectionnés avec une seule entrée « SUPPRESSION_GROUPEE » nb=2', async () => {
    const avant = (await lireBase()).journal.length;
    await ligne('Brouillon du soir').getByRole('checkbox').check();
    await ligne('Théâtre des Rives').getByRole('checkbox').check();
    await page.getByRole('button', { name: 'Supprimer (2)' }).click();
    const dialogue = page.getByRole('alertdialog', { name: 'Confirmer la suppression' });
    await expect
      .poll(() => dialogue.textContent())
      .toContain(
        'Voulez-vous supprimer 2 élément(s) sélectionné(s) ? Les fiches supprimées restent 30 jours dans la corbeille',
      );
    await dialogue.getByRole('button', { name: 'Confirmer la suppression' }).click();
    await expect.poll(() => message().textContent()).toContain('2 fiches supprimées — Annuler');
    await expect.poll(() => page.locator('tbody tr[data-ligne]').count()).toBe(1);

    const { journal, fiches } = await lireBase();
    expect(journal.slice(avant).map((e) => `${e.action} ${e.cible} ${e.details}`)).toEqual([
      `SUPPRESSION_GROUPEE ${TABLE} nb=2`,
    ]);
    expect(fiches.map((f) => f['titre_spectacle'])).not.toContain('Théâtre des Rives');
  });

  it('passe à la disposition téléphone sous 640 px', async () => {
    await page.setViewportSize({ width: 639, height: 800 });
    await page.locator('table.korvel-table-telephone').waitFor();
    expect(await page.getByRole('columnheader').allTextContents()).toEqual(['', 'Réf.', 'Titre', 'Statut', 'Actions']);
    await page
      .getByRole('button', { name: /^Actions pour CAI-/ })
      .first()
      .click();
    const feuille = page.getByRole('dialog', { name: /^CAI-/ });
    await feuille.getByRole('button', { name: 'Ouvrir la fiche détaillée' }).waitFor();
    await feuille.getByRole('button', { name: 'Fermer' }).click();

    await page.setViewportSize({ width: 640, height: 800 });
    await page.locator('table.korvel-table:not(.korvel-table-telephone)').waitFor();
    expect(await page.getByRole('columnheader').allTextContents()).toContain('Réf. création');
    expect(erreurs).toEqual([]);
  });

  it('garde des captures de la liste, du formulaire et de la fiche', async () => {
    for (const largeur of LARGEURS_ECRAN) {
      await page.setViewportSize({ width: largeur, height: 900 });
      await page.evaluate(() => {
        window.scrollTo(0, 0);
      });
      await garderCapture(`module-liste-${String(largeur)}`, await page.screenshot({ fullPage: true }));
      await page.getByRole('button', { name: 'Ajouter Création théâtrale' }).click();
      await garderCapture(`module-formulaire-${String(largeur)}`, await page.screenshot({ fullPage: true }));
      await page.getByRole('button', { name: 'Annuler' }).first().click();
      await (
        largeur < 640
          ? page.locator('tbody td:nth-child(3)').first()
          : page.getByRole('button', { name: 'Ouvrir' }).first()
      ).click();
      await page.getByText(/^Version \d+$/).waitFor();
      await garderCapture(`module-fiche-${String(largeur)}`, await page.screenshot({ fullPage: true }));
      await page.getByRole('button', { name: largeur < 640 ? 'Retour' : '← Retour à la liste', exact: true }).click();
    }
  });
});
