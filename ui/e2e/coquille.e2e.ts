// The application's frame in Chromium at phone, tablet and desktop widths: every screen from
// every menu that offers it, the browser's back button kept inside the page, the unsaved-form
// guard and the on-screen keyboard rule; screenshots of every screen in both themes.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import { servirInterface, type InterfaceServie } from './outils/interface-chromium';
import { garderCapture, LARGEURS_ECRAN } from './outils/captures';
import { selecteurAccesModule } from './outils/coquille';
import { entrerCommeProprietaire } from './outils/compte';

let interfaceServie: InterfaceServie;
let navigateur: Browser;
let serveur: InterfaceServie['serveur'];

beforeAll(async () => {
  interfaceServie = await servirInterface();
  ({ navigateur, serveur } = interfaceServie);
});

afterAll(async () => {
  await interfaceServie.fermer();
});

async function ouvrirPage(largeur: number, theme?: string): Promise<{ page: Page; erreurs: string[] }> {
  const page = await navigateur.newPage({ viewport: { width: largeur, height: 800 } });
  const erreurs: string[] = [];
  page.on('pageerror', (e) => erreurs.push(e.message));
  if (theme) {
    await page.addInitScript((valeur) => {
      localStorage.setItem('korvel-theme', valeur);
    }, theme);
  }
  await page.goto(serveur.adresse);
  await entrerCommeProprietaire(page);
  return { page, erreurs };
}

// What the frame shows: the screen, and for a module its id.
const position = (page: Page) =>
  page.evaluate(() => {
    const application = document.querySelector('.korvel-application');
    const ecran = application?.getAttribute('data-ecran') ?? '';
    const module = document.querySelector('.korvel-ecran-module')?.getAttribute('aria-label');
    return ecran === 'module' ? `module:${module ?? ''}` : ecran;
  });

// Each menu's entries as (key, what the entry opens), read from the menu itself.
async function entreesMenu(page: Page, menu: string): Promise<string[]> {
  return page
    .locator(`${menu} [data-cle]`)
    .evaluateAll((boutons) =>
      boutons.map((b) => b.getAttribute('data-cle') ?? '').filter((cle) => !['theme', 'plus', 'session'].includes(cle)),
    );
}

const NOMS_MODULES: Record<string, string> = {
  module1: 'Créations, Pièces & Distribution',
  module2: 'Répétitions, Filages & Troupe',
  module3: 'Représentations & Tournées',
  module4: 'Costumes, Décors & Régie technique',
  module5: 'Billetterie, Cachets & Trésorerie',
};

const attendu = (cle: string) => (cle in NOMS_MODULES ? `module:${NOMS_MODULES[cle] ?? ''}` : cle);

interface Menu {
  nom: string;
  selecteur: string;
  ouvrir?: (page: Page) => Promise<void>;
}

// The phone's bottom bar shows only on the dashboard and module lists: the context bar's
// "Accueil" leads back to it from the other screens.
async function ouvrirPlus(page: Page): Promise<void> {
  if ((await page.locator('.korvel-barre-inferieure').count()) === 0) {
    await page.locator('.korvel-barre-contextuelle').getByRole('button', { name: 'Accueil' }).click();
  }
  await page.locator('.korvel-barre-inferieure [data-cle="plus"]').click();
}

function menus(largeur: number): Menu[] {
  if (largeur < 640) {
    return [
      { nom: 'barre inférieure', selecteur: '.korvel-barre-inferieure' },
      {
        nom: 'Plus',
        selecteur: '.korvel-tiroir',
        ouvrir: ouvrirPlus,
      },
      {
        nom: 'Modules',
        selecteur: '.korvel-tiroir',
        ouvrir: (page) => page.getByRole('button', { name: 'Modules', exact: true }).click(),
      },
    ];
  }
  const laterale = { nom: 'barre latérale', selecteur: '.korvel-barre-laterale' };
  if (largeur >= 1024) return [laterale];
  return [
    laterale,
    {
      nom: 'Modules',
      selecteur: '.korvel-tiroir',
      ouvrir: (page) => page.getByRole('button', { name: 'Modules', exact: true }).click(),
    },
  ];
}

// Opens a screen the way a person would at this width: the sidebar, else the modules drawer;
// the settings are not in the sidebar, the header's button opens them.
async function aller(page: Page, largeur: number, cle: string): Promise<void> {
  if (largeur < 640) {
    await page.getByRole('button', { name: 'Modules', exact: true }).click();
    await page.locator(`.korvel-tiroir [data-cle="${cle}"]`).click();
  } else if (cle === 'parametres') {
    await page.getByRole('button', { name: 'Paramètres', exact: true }).click();
  } else {
    await page.locator(`.korvel-barre-laterale [data-cle="${cle}"]`).click();
  }
  await expect.poll(() => position(page)).toBe(attendu(cle));
}

describe('le cadre de l’application dans Chromium', () => {
  it.each(LARGEURS_ECRAN)('à %i px, chaque écran s’ouvre depuis chaque menu qui le propose', async (largeur) => {
    const { page, erreurs } = await ouvrirPage(largeur);
    for (const menu of menus(largeur)) {
      await menu.ouvrir?.(page);
      const cles = await entreesMenu(page, menu.selecteur);
      expect(cles.length, menu.nom).toBeGreaterThan(2);
      const fermer = () => page.locator('.korvel-tiroir').getByRole('button', { name: 'Fermer' }).click();
      if (menu.ouvrir) await fermer();
      for (const cle of cles) {
        await menu.ouvrir?.(page);
        await page.locator(`${menu.selecteur} [data-cle="${cle}"]`).click();
        await expect.poll(() => position(page), { message: `${menu.nom} → ${cle}` }).toBe(attendu(cle));
        // The drawers close on the way; the entry of the shown screen is marked in its menu.
        expect(await page.locator('.korvel-tiroir').count()).toBe(0);
        if (menu.nom === 'Plus') continue;
        await menu.ouvrir?.(page);
        expect(await page.locator(`${menu.selecteur} [data-cle="${cle}"]`).getAttribute('aria-current')).toBe('page');
        if (menu.ouvrir) await fermer();
      }
    }
    expect(erreurs).toEqual([]);
    await page.close();
  });

  it.each(LARGEURS_ECRAN)('à %i px, le bouton précédent du navigateur ne quitte jamais la page', async (largeur) => {
    const { page } = await ouvrirPage(largeur);
    const adresse = page.url();
    await page.locator(selecteurAccesModule('module2')).click();
    await aller(page, largeur, 'module4');
    await aller(page, largeur, 'aide');
    expect(await position(page)).toBe('aide');
    for (const suivante of [attendu('module4'), attendu('module2'), 'accueil', 'accueil', 'accueil']) {
      await page.goBack();
      await expect.poll(() => position(page)).toBe(suivante);
      expect(page.url()).toBe(adresse);
    }
    await page.close();
  });

  it('un formulaire modifié retient la navigation jusqu’au choix de la personne', async () => {
    const { page } = await ouvrirPage(390);
    await page.locator(selecteurAccesModule('module1')).click();
    await page.getByRole('button', { name: 'Ajouter Création théâtrale' }).click();
    await page.getByLabel('Titre de la pièce', { exact: false }).first().fill('Essai');
    // A focused text field on a phone hides the bottom bar (the keyboard would cover it).
    await expect
      .poll(() => page.evaluate(() => document.documentElement.classList.contains('korvel-kb-open')))
      .toBe(true);
    await page.getByLabel('Titre de la pièce', { exact: false }).first().blur();
    await page.getByRole('button', { name: 'Modules', exact: true }).click();
    await page.locator('.korvel-tiroir [data-cle="parametres"]').click();
    const dialogue = page.getByRole('alertdialog', { name: 'Quitter le formulaire en cours' });
    await dialogue.waitFor();
    expect(await dialogue.getByRole('heading').textContent()).toBe('Modifications non enregistrées');
    expect(await page.locator('.korvel-tiroir').count()).toBe(0);
    await dialogue.getByRole('button', { name: 'Continuer la saisie' }).click();
    expect(await page.getByLabel('Titre de la pièce', { exact: false }).first().inputValue()).toBe('Essai');
    await page.getByRole('button', { name: 'Modules', exact: true }).click();
    await page.locator('.korvel-tiroir [data-cle="parametres"]').click();
    await dialogue.getByRole('button', { name: 'Quitter sans enregistrer' }).click();
    await expect.poll(() => position(page)).toBe('parametres');
    await page.close();
  });

  it('la synthèse s’ouvre dans le visualiseur, que le retour du navigateur referme', async () => {
    const { page, erreurs } = await ouvrirPage(1280);
    await page.getByRole('button', { name: 'Rapport PDF / Imprimer la synthèse' }).click();
    const visualiseur = page.getByRole('dialog', { name: /^Visualiseur PDF A4 : Rapport de synthèse — / });
    await visualiseur.waitFor();
    expect(await visualiseur.textContent()).toContain('TOTAL GÉNÉRAL');
    await page.goBack();
    await expect.poll(() => visualiseur.count()).toBe(0);
    expect(await position(page)).toBe('accueil');
    expect(erreurs).toEqual([]);
    await page.close();
  });

  it('garde des captures de chaque écran, dans les deux thèmes', async () => {
    const ecrans = [
      'module1',
      'module5',
      'parametres',
      'mises_a_jour',
      'equipe',
      'journal',
      'formation',
      'aide',
      'apropos',
    ];
    for (const theme of ['clair', 'sombre']) {
      for (const largeur of LARGEURS_ECRAN) {
        const { page } = await ouvrirPage(largeur, theme);
        expect(await page.getAttribute('html', 'data-theme')).toBe(theme);
        await garderCapture(`coquille-accueil-${theme}-${String(largeur)}`, await page.screenshot());
        for (const ecran of ecrans) {
          await aller(page, largeur, ecran);
          await expect.poll(() => position(page)).toBe(attendu(ecran));
          await garderCapture(`coquille-${ecran}-${theme}-${String(largeur)}`, await page.screenshot());
        }
        await page.close();
      }
    }
  });
});
