// Ways through the application's frame shared by the journeys: the dashboard's quick access, and
// the About screen (where the plumbing checks live) from whichever menu the width offers.
import type { Page } from 'playwright-core';
import { entrerCommeProprietaire, PIN_PROPRIETAIRE } from './compte';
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

// Types into a field as a person would: the value, then the input event the screens listen to.
const SCRIPT_SAISIR = `
  const champ = document.getElementById(arguments[0]);
  if (!champ) return false;
  champ.focus();
  Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set.call(champ, arguments[1]);
  champ.dispatchEvent(new Event('input', { bubbles: true }));
  return true;`;

const ECRAN_ENTREE = `document.getElementById('korvel-assistant-pin') ? 'assistant'
  : document.getElementById('korvel-verrou-pin') ? 'verrou'
  : document.querySelector('${SELECTEUR_TABLEAU_DE_BORD}') ? 'accueil' : ''`;

// Whatever the window shows first (first-run wizard, lock screen or this window's session), ends
// on the dashboard as the owner.
export async function entrerCommeProprietaireFenetre(fenetre: SessionFenetre): Promise<void> {
  await fenetre.attendre(ECRAN_ENTREE, 30_000);
  const ecran = await fenetre.executer<string>(`return ${ECRAN_ENTREE};`);
  if (ecran === 'assistant') {
    await fenetre.executer(SCRIPT_SAISIR, 'korvel-assistant-identifiant', 'proprietaire');
    await fenetre.executer(SCRIPT_SAISIR, 'korvel-assistant-pin', PIN_PROPRIETAIRE);
    await fenetre.cliquer('form button[type=submit]');
  } else if (ecran === 'verrou') {
    await fenetre.executer(SCRIPT_SAISIR, 'korvel-verrou-pin', PIN_PROPRIETAIRE);
    await fenetre.cliquer('form button[type=submit]');
  }
  await fenetre.attendre(`document.querySelector('${SELECTEUR_TABLEAU_DE_BORD}')`, 30_000);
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
