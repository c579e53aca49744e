// The module screen of every module at every width a user may have, from a 360 px phone to a
// wide window, in the page area the shell leaves beside its sidebar: no element of the list, the
// form, the unsaved-changes dialog or the record view overflows its frame, clips its text without
// offering it, or breaks an amount, a reference or a badge over two lines.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { BrowserContext, Page } from 'playwright-core';
import { champParCle, listeModules } from '../core/modules/liste-modules';
import { demarrerBanc, type Banc } from './outils/banc';
import { defautsDeCadre } from './outils/cadre';
import { garderCapture } from './outils/captures';
import { lancerChromiumPersistant } from './outils/navigateur';

const LARGEURS = [360, 390, 639, 640, 700, 767, 800, 1023, 1024, 1100, 1200, 1280, 1366] as const;
const HAUTEUR = 900;
// Every width of a wide list, from the narrowest window that gets one to a large screen.
const LARGEURS_LISTE_LARGE = [640, 700, 768, 1024, 1280, 1920] as const;
const LARGEUR_TELEPHONE = 640;
// Below the window's default width the wide table may put an amount's currency under its figure.
const LARGEUR_MONTANT_ENTIER = 1200;

let navigateur: { contexte: BrowserContext; fermer: () => Promise<void> };
let banc: Banc;
let page: Page;
const erreurs: string[] = [];

beforeAll(async () => {
  [navigateur, banc] = await Promise.all([lancerChromiumPersistant(), demarrerBanc()]);
  page = await navigateur.contexte.newPage();
  page.on('pageerror', (erreur) => erreurs.push(erreur.message));
});

afterAll(async () => {
  await navigateur.fermer();
  await banc.arreter();
});

// A dialog stands over the whole window, beyond the page area: its frame is its own veil.
async function verifier(defauts: string[], lieu: string, largeur: number, racine = '.korvel-ecran-module') {
  const trouves = await page.evaluate(defautsDeCadre, {
    racine,
    montantSurUneLigne: largeur >= LARGEUR_MONTANT_ENTIER,
  });
  defauts.push(...trouves.map((defaut) => `${lieu} : ${defaut}`));
  await garderCapture(`largeurs-${lieu.replaceAll(' ', '-')}`, await page.screenshot({ fullPage: true }));
}

describe('écran de module à toutes les largeurs', () => {
  it.each(listeModules)('ne déborde nulle part dans $id, en liste, formulaire et fiche', async (module) => {
    const defauts: string[] = [];
    await page.setViewportSize({ width: 1280, height: HAUTEUR });
    await page.goto(banc.adresseModule(module.id));
    await page.locator('tbody tr[data-ligne]').first().waitFor();
    for (const largeur of LARGEURS) {
      const lieu = `${module.id} ${String(largeur)}`;
      await page.setViewportSize({ width: largeur, height: HAUTEUR });
      const telephone = largeur < LARGEUR_TELEPHONE;
      await page
        .locator(telephone ? 'table.korvel-table-telephone' : 'table.korvel-table:not(.korvel-table-telephone)')
        .waitFor();
      await verifier(defauts, `${lieu} liste`, largeur);

      await page.getByRole('button', { name: `Ajouter ${module.objetCentral}` }).click();
      await page.locator('form.korvel-formulaire').waitFor();
      await verifier(defauts, `${lieu} formulaire`, largeur);
      await page.locator('form.korvel-formulaire textarea').fill('Une note en cours');
      await page.getByRole('button', { name: 'Annuler' }).first().click();
      await page.getByRole('alertdialog', { name: 'Modifications non enregistrées' }).waitFor();
      await verifier(defauts, `${lieu} dialogue`, largeur, '.korvel-voile');
      await page.getByRole('button', { name: 'Abandonner' }).click();

      await (
        telephone
          ? page.locator('tbody tr[data-ligne] td:nth-child(3)').first()
          : page.getByRole('button', { name: 'Ouvrir', exact: true }).first()
      ).click();
      await page.getByText(/^Version \d+$/).waitFor();
      await verifier(defauts, `${lieu} fiche`, largeur);
      await page.getByRole('button', { name: telephone ? 'Retour' : '← Retour à la liste', exact: true }).click();
      await page.locator('tbody tr[data-ligne]').first().waitFor();
    }
    expect(defauts).toEqual([]);
    expect(erreurs).toEqual([]);
  });

  it.each(listeModules)('garde « Statut » et « Actions » en vue dans la liste large de $id', async (module) => {
    const aUnStatut = module.colonnes.slice(0, 6).some((cle) => champParCle(module, cle)?.type === 'statut');
    await page.setViewportSize({ width: 1280, height: HAUTEUR });
    await page.goto(banc.adresseModule(module.id));
    await page.locator('tbody tr[data-ligne]').first().waitFor();
    for (const largeur of LARGEURS_LISTE_LARGE) {
      await page.setViewportSize({ width: largeur, height: HAUTEUR });
      await page.locator('table.korvel-table:not(.korvel-table-telephone)').waitFor();
      const mesure = await page.evaluate(() => {
        const bord = document.querySelector('.korvel-table-cadre')?.getBoundingClientRect().right ?? 0;
        return {
          tetes: [...document.querySelectorAll('.korvel-table thead th')]
            .filter((th) => th.getBoundingClientRect().width > 0)
            .map((th) => th.textContent.trim()),
          actionsHorsCadre: [...document.querySelectorAll('.korvel-colonne-actions')].filter(
            (cellule) => cellule.getBoundingClientRect().right > bord + 1,
          ).length,
        };
      });
      await garderCapture(`largeurs-colonnes-${module.id}-${String(largeur)}`, await page.screenshot());
      const lieu = `${module.id} ${String(largeur)} px`;
      expect(mesure.tetes.at(-1), lieu).toBe('Actions');
      expect(mesure.actionsHorsCadre, lieu).toBe(0);
      if (aUnStatut)
        expect(
          mesure.tetes.some((tete) => tete.startsWith('Statut')),
          lieu,
        ).toBe(true);
    }
  });
});
