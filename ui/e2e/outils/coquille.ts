// Ways through the application's frame shared by the journeys, each entering as the owner first
// (the first-run wizard on a new profile, the PIN on a known one): the dashboard's quick access, and
// the About screen (where the plumbing checks live) from whichever menu the width offers.
import type { Page } from 'playwright-core';
import { entrerCommeProprietaire, entrerCommeProprietaireFenetre } from './compte';
import type { SessionFenetre } from './fenetre';

export const SELECTEUR_TABLEAU_DE_BORD = '.korvel-tableau-de-bord';
export const selecteurAccesModule = (moduleId: string) => `.korvel-acces-module[data-module="${moduleId}"]`;
export const SELECTEUR_APROPOS_LATERAL = '.korvel-barre-laterale [data-cle="apropos"]';

export async function ouvrirModuleDepuisAccueil(page: Page, moduleId = 'module1'): Promise<void> {
  await entrerCommeProprietaire(page);
  await page.locator(selecteurAccesModule(moduleId)).click();
  await page.locator('.korvel-ecran-module').waitFor();
}

export async function ouvrirAPropos(page: Page): Promise<void> {
  await entrerCommeProprietaire(page);
  await page.locator(SELECTEUR_TABLEAU_DE_BORD).waitFor();
  if ((page.viewportSize()?.width ?? 1280) < 640) {
    await page.locator('.korvel-barre-inferieure [data-cle="plus"]').click();
    await page.locator('.korvel-tiroir [data-cle="apropos"]').click();
  } else {
    await page.locator(SELECTEUR_APROPOS_LATERAL).click();
  }
  await page.locator('#korvel-etat-pont').waitFor();
}

// In the program's window (desktop width by default).
export async function ouvrirAProposFenetre(fenetre: SessionFenetre): Promise<void> {
  await entrerCommeProprietaireFenetre(fenetre);
  await fenetre.attendre(`document.querySelector('${SELECTEUR_APROPOS_LATERAL}')`);
  await fenetre.cliquer(SELECTEUR_APROPOS_LATERAL);
  await fenetre.attendre("document.getElementById('korvel-etat-pont')");
}

export async function ouvrirModuleFenetre(fenetre: SessionFenetre, moduleId = 'module1'): Promise<void> {
  await entrerCommeProprietaireFenetre(fenetre);
  await fenetre.attendre(`document.querySelector('${selecteurAccesModule(moduleId)}')`);
  await fenetre.cliquer(selecteurAccesModule(moduleId));
  await fenetre.attendre("document.querySelector('.korvel-ecran-module')");
}
