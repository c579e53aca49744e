// The module screen tried as a new user would, in Chromium on a real IndexedDB: numbers retyped
// over their selection, one write per gesture, date parts retyped in place, amounts kept as text,
// errors that go once fixed, feedback after a save from far down the list, and the calendar
// kept inside the window.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { BrowserContext, Page } from 'playwright-core';
import { lancerChromiumPersistant } from './outils/navigateur';
import { servirDossier, type ServeurStatique } from './outils/serveur-statique';
import { DOSSIER_DIST } from './outils/chemins';
import { garderCapture } from './outils/captures';
import { BASE_APPLICATION, ecrireFichesDansLaPage, lireBaseDansLaPage } from './outils/lecture-base';
import { fichePiece } from './outils/fiche-piece';
import { ouvrirModuleDepuisAccueil } from './outils/coquille';

const TABLE = 'creations_pieces_theatre';
const NOMBRE_FICHES_LISTE_LONGUE = 40;

let navigateur: { contexte: BrowserContext; fermer: () => Promise<void> };
let serveur: ServeurStatique;
let page: Page;
const erreurs: string[] = [];

beforeAll(async () => {
  [navigateur, serveur] = await Promise.all([lancerChromiumPersistant(), servirDossier(DOSSIER_DIST)]);
  page = await navigateur.contexte.newPage();
  page.on('pageerror', (erreur) => erreurs.push(erreur.message));
  await page.setViewportSize({ width: 1280, height: 900 });
  await page.goto(serveur.adresse);
  await ouvrirModuleDepuisAccueil(page);
  await page.getByText('Aucun élément enregistré dans Créations, Pièces & Distribution.').waitFor();
});

afterAll(async () => {
  expect(erreurs).toEqual([]);
  await navigateur.fermer();
  await serveur.arreter();
});

// A reload reopens the application on its dashboard.
async function rechargerLeModule(): Promise<void> {
  await page.reload();
  await ouvrirModuleDepuisAccueil(page);
}

const lireBase = () => page.evaluate(lireBaseDansLaPage, { base: BASE_APPLICATION, table: TABLE });
const champ = (libelle: string) => page.getByLabel(libelle, { exact: false }).first();
const message = () => page.getByRole('status');
const ajouter = () => page.getByRole('button', { name: 'Ajouter Création théâtrale' }).click();

const ecrireFiches = (fiches: Record<string, unknown>[]) =>
  page.evaluate(ecrireFichesDansLaPage, { base: BASE_APPLICATION, table: TABLE, fiches });

function fiche(numero: number, plus: Record<string, unknown> = {}): Record<string, unknown> {
  const rang = String(numero).padStart(2, '0');
  return fichePiece({
    id: `fiche-${rang}`,
    code_piece: `CRE-THE-2026-${rang}`,
    date_creation: '20/11/2026',
    titre_spectacle: `Pièce ${rang}`,
    cree_le: '2026-11-20T10:00:00.000Z',
    modifie_le: `2026-11-20T10:${rang}:00.000Z`,
    ...plus,
  });
}

async function remplirObligatoires(titre: string): Promise<void> {
  await champ('Titre de la pièce').fill(titre);
  await champ('Auteur & Mise en scène').fill('Compagnie des Essais');
  await champ('Durée (min)').fill('60');
  await champ('Comédiens & Régie').fill('5');
  await champ('Budget production').fill('1000');
}

// Double-clicks a date input on one of its characters, as a person aims at the day or the month.
async function doubleCliquerCaractere(libelle: string, rang: number): Promise<void> {
  const saisie = champ(libelle);
  const x = await saisie.evaluate((element, position) => {
    const input = element as HTMLInputElement;
    const style = getComputedStyle(input);
    // A copy of the text in the same type measures where the character sits.
    const miroir = document.createElement('span');
    // Longhands: the computed "font" shorthand is empty once a longhand has no shorthand form.
    for (const propriete of [
      'fontFamily',
      'fontSize',
      'fontWeight',
      'fontStyle',
      'fontVariantNumeric',
      'letterSpacing',
    ] as const) {
      miroir.style[propriete] = style[propriete];
    }
    miroir.style.whiteSpace = 'pre';
    miroir.textContent = input.value.slice(0, position);
    document.body.append(miroir);
    const largeur = miroir.getBoundingClientRect().width;
    miroir.remove();
    return parseFloat(style.paddingLeft) + parseFloat(style.borderLeftWidth) + largeur + 3;
  }, rang);
  // Mid-height: Chromium puts the caret at the start for a click above the line of text.
  const hauteur = (await saisie.boundingBox())?.height ?? 20;
  await saisie.dblclick({ position: { x, y: hauteur / 2 } });
}

describe('écran du module essayé comme un nouvel utilisateur', () => {
  it('compte un montant enregistré en texte avec espaces comme il est affiché', async () => {
    await ecrireFiches([fiche(90, { budget_montage: '2 500', titre_spectacle: 'Montant en texte' })]);
    await rechargerLeModule();
    const carte = page.locator('.korvel-carte-indicateur').filter({ hasText: 'Total budget production' });
    await expect.poll(() => carte.locator('.korvel-carte-indicateur-valeur').textContent()).toBe('2 500 FCFA');
  });

  it('retape un nombre par-dessus sa sélection : Tab, tout sélectionner, double-clic', async () => {
    await ajouter();
    await remplirObligatoires('Nombres retapés');
    await champ('Durée (min)').fill('1500');
    await champ('Budget production').fill('400000');
    await champ('Comédiens & Régie').fill('1500');
    await champ('Titre de la pièce').focus();
    expect(await champ('Durée (min)').inputValue()).toBe('1 500');

    await champ('Genre scénique').focus();
    await page.keyboard.press('Tab');
    await page.keyboard.type('90');
    expect(await champ('Durée (min)').inputValue()).toBe('90');

    await champ('Budget production').click();
    await page.keyboard.press('ControlOrMeta+A');
    await page.keyboard.type('250000');
    expect(await champ('Budget production').inputValue()).toBe('250000');

    await champ('Comédiens & Régie').dblclick();
    await page.keyboard.type('7');
    expect(await champ('Comédiens & Régie').inputValue()).toBe('7');

    await page.getByRole('button', { name: 'Enregistrer', exact: true }).click();
    await expect.poll(() => message().textContent()).toContain('Enregistrement créé avec succès.');
    const enregistree = (await lireBase()).fiches.find((f) => f['titre_spectacle'] === 'Nombres retapés');
    expect(enregistree).toMatchObject({ duree_minutes: 90, budget_montage: 250000, nb_artistes: 7 });
  });

  it('n’écrit qu’une fois sur un double clic : création, mise à jour, suppression', async () => {
    const journalAvant = (await lireBase()).journal.length;
    await ajouter();
    await remplirObligatoires('Double clic');
    await page.getByRole('button', { name: 'Enregistrer', exact: true }).dblclick();
    await expect.poll(() => message().textContent()).toContain('Enregistrement créé avec succès.');

    const ligne = page.getByRole('row').filter({ hasText: 'Double clic' });
    await ligne.getByRole('button', { name: 'Modifier' }).click();
    await champ('Durée (min)').fill('61');
    await page.getByRole('button', { name: 'Mettre à jour' }).dblclick();
    await expect.poll(() => message().textContent()).toContain('Modifications enregistrées.');

    await ligne.getByRole('checkbox').check();
    await page.getByRole('button', { name: 'Supprimer (1)' }).click();
    await page.getByRole('button', { name: 'Confirmer la suppression' }).dblclick();
    await expect.poll(() => message().textContent()).toContain('Fiche supprimée — Annuler');

    const { journal, fiches } = await lireBase();
    expect(journal.slice(journalAvant).map((e) => `${e.action} ${e.details}`)).toEqual([
      'CREATION version=1',
      'MODIFICATION version=2',
      'SUPPRESSION_GROUPEE nb=1',
    ]);
    expect(fiches.filter((f) => f['titre_spectacle'] === 'Double clic')).toEqual([]);
  });

  it('retape le jour, le mois ou l’année sélectionné sans toucher au reste', async () => {
    await ajouter();
    const date = champ('Date première');
    await date.fill('14/12/2026');
    const selection = () =>
      date.evaluate((e) => [(e as HTMLInputElement).selectionStart, (e as HTMLInputElement).selectionEnd]);

    await doubleCliquerCaractere('Date première', 1);
    expect(await selection()).toEqual([0, 2]);
    await page.keyboard.type('05');
    expect(await date.inputValue()).toBe('05/12/2026');
    expect(await selection()).toEqual([2, 2]);

    await doubleCliquerCaractere('Date première', 4);
    await page.keyboard.type('03');
    expect(await date.inputValue()).toBe('05/03/2026');
    expect(await selection()).toEqual([5, 5]);

    await doubleCliquerCaractere('Date première', 8);
    await page.keyboard.type('2027');
    expect(await date.inputValue()).toBe('05/03/2027');
    expect(await page.locator('.korvel-champ-date .korvel-champ-erreur').count()).toBe(0);
    await page.getByRole('button', { name: 'Annuler' }).click();
    await page.getByRole('button', { name: 'Abandonner' }).click();
  });

  it('efface l’erreur d’un champ dès que sa valeur est bonne, l’erreur de date sous la ligne d’aide', async () => {
    await ajouter();
    await champ('Date première').fill('');
    await champ('Titre de la pièce').fill('');
    await page.getByRole('button', { name: 'Enregistrer', exact: true }).click();
    await page.getByText('Le champ « Titre de la pièce » est obligatoire.').waitFor();
    const erreurDate = page.locator('.korvel-champ-date .korvel-champ-erreur');
    await erreurDate.waitFor();
    const aideDate = page.locator('.korvel-champ-date .korvel-champ-indication');
    const [hautErreur, hautAide] = await Promise.all([erreurDate.boundingBox(), aideDate.boundingBox()]);
    expect(hautErreur?.y).toBeGreaterThan(hautAide?.y ?? Infinity);

    await champ('Date première').fill('20/11/2026');
    await champ('Titre de la pièce').fill('Erreurs corrigées');
    expect(await erreurDate.count()).toBe(0);
    expect(await page.getByText('Le champ « Titre de la pièce » est obligatoire.').count()).toBe(0);
    expect(
      await page
        .getByText(/Date première/)
        .filter({ hasText: 'obligatoire' })
        .count(),
    ).toBe(0);
    await page.getByRole('button', { name: 'Annuler' }).click();
    await page.getByRole('button', { name: 'Abandonner' }).click();
  });

  it('montre le message et marque la fiche après un enregistrement depuis le bas d’une longue liste', async () => {
    await ecrireFiches(Array.from({ length: NOMBRE_FICHES_LISTE_LONGUE }, (_, i) => fiche(i + 1)));
    await rechargerLeModule();
    await page.getByRole('row').filter({ hasText: 'Pièce 01' }).scrollIntoViewIfNeeded();
    const enBas = page.getByRole('row').filter({ hasText: 'Pièce 01' });
    await enBas.getByRole('button', { name: 'Modifier' }).click();
    await champ('Durée (min)').fill('95');
    await page.getByRole('button', { name: 'Mettre à jour' }).click();
    await expect.poll(() => message().textContent()).toContain('Modifications enregistrées.');

    const dansLaFenetre = async (selecteur: string) =>
      page.locator(selecteur).evaluate((e) => {
        const r = e.getBoundingClientRect();
        return r.top >= 0 && r.bottom <= window.innerHeight;
      });
    await expect.poll(() => dansLaFenetre('[role="status"]')).toBe(true);
    await garderCapture('saisie-apres-enregistrement-liste-longue', await page.screenshot());
    const marquee = page.locator('tr.korvel-ligne-enregistree');
    await expect.poll(() => marquee.textContent()).toContain('Pièce 01');
    await expect.poll(() => dansLaFenetre('tr.korvel-ligne-enregistree')).toBe(true);
  });

  it.each([
    [390, 800],
    [1200, 800],
  ])('garde le calendrier dans la fenêtre (%i × %i)', async (largeur, hauteur) => {
    await page.setViewportSize({ width: largeur, height: hauteur });
    await page.evaluate(() => {
      window.scrollTo(0, 0);
    });
    await ajouter();
    await page.getByRole('button', { name: /^Ouvrir le calendrier pour/ }).click();
    const calendrier = page.getByRole('dialog', { name: /^Calendrier/ });
    await calendrier.getByRole('button', { name: 'Fermer' }).waitFor();
    const dedans = () =>
      calendrier.evaluate((e) => {
        const r = e.getBoundingClientRect();
        const largeurPage = document.documentElement.scrollWidth;
        return r.left >= 0 && r.right <= window.innerWidth && r.top >= 0 && r.bottom <= window.innerHeight
          ? largeurPage <= window.innerWidth
          : `${Math.round(r.left)}–${Math.round(r.right)} × ${Math.round(r.top)}–${Math.round(r.bottom)}`;
      });
    await expect.poll(dedans).toBe(true);
    await garderCapture(`saisie-calendrier-${String(largeur)}`, await page.screenshot());
    await calendrier.getByRole('button', { name: 'Fermer' }).click();
    await page.getByRole('button', { name: 'Annuler' }).first().click();
  });
});
