// The owner's way into the application in Chromium: the first-run wizard on a new profile, the
// lock screen on a known one, nothing when this window's session is still open.
import type { Page } from 'playwright-core';
import type { SessionFenetre } from './fenetre';

export const PIN_PROPRIETAIRE = '246810';

export const titreTableauDeBord = (page: Page) => page.getByRole('heading', { level: 1, name: /^Tableau de bord — / });

export async function creerProprietaireParAssistant(
  page: Page,
  identifiant = 'proprietaire',
  pin = PIN_PROPRIETAIRE,
): Promise<void> {
  await page.getByLabel('Identifiant du Propriétaire *').fill(identifiant);
  await page.getByLabel('Code PIN personnel (6 chiffres) *').fill(pin);
  await page.getByRole('button', { name: 'Créer le compte et démarrer' }).click();
  await titreTableauDeBord(page).waitFor();
}

export async function deverrouillerParPin(page: Page, pin = PIN_PROPRIETAIRE): Promise<void> {
  await page.getByLabel('Code PIN (6 chiffres) *').fill(pin);
  await page.getByRole('button', { name: "Déverrouiller l'application" }).click();
  await titreTableauDeBord(page).waitFor();
}

// Whatever the page shows first, ends on the dashboard as the owner.
export async function entrerCommeProprietaire(page: Page): Promise<void> {
  const assistant = page.getByText("Initialisation de l'appareil maître");
  const verrou = page.getByRole('button', { name: "Déverrouiller l'application" });
  await assistant.or(verrou).or(titreTableauDeBord(page)).first().waitFor();
  if (await assistant.isVisible()) await creerProprietaireParAssistant(page);
  else if (await verrou.isVisible()) await deverrouillerParPin(page);
}

// The same in the program's window, driven through WebDriver.
const SCRIPT_SAISIR = `
  const champ = document.getElementById(arguments[0]);
  if (!champ) return false;
  champ.focus();
  Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set.call(champ, arguments[1]);
  champ.dispatchEvent(new Event('input', { bubbles: true }));
  return true;`;

export const FENETRE_TITRE_TABLEAU_DE_BORD = "document.querySelector('h1.korvel-tableau-titre')?.textContent";
export const FENETRE_TABLEAU_DE_BORD = `${FENETRE_TITRE_TABLEAU_DE_BORD}?.startsWith('Tableau de bord — ')`;
const FENETRE_ASSISTANT = "document.getElementById('korvel-assistant-pin')";
const FENETRE_VERROU = "document.getElementById('korvel-verrou-pin')";

export async function saisirDansFenetre(fenetre: SessionFenetre, id: string, valeur: string): Promise<void> {
  if (!(await fenetre.executer<boolean>(SCRIPT_SAISIR, id, valeur))) throw new Error(`Champ absent : ${id}`);
}

export async function entrerCommeProprietaireFenetre(fenetre: SessionFenetre, pin = PIN_PROPRIETAIRE): Promise<void> {
  await fenetre.attendre(`${FENETRE_ASSISTANT} || ${FENETRE_VERROU} || ${FENETRE_TABLEAU_DE_BORD}`);
  if (await fenetre.executer<boolean>(`return Boolean(${FENETRE_TABLEAU_DE_BORD});`)) return;
  const assistant = await fenetre.executer<boolean>(`return Boolean(${FENETRE_ASSISTANT});`);
  await saisirDansFenetre(fenetre, assistant ? 'korvel-assistant-pin' : 'korvel-verrou-pin', pin);
  await fenetre.cliquer('form button[type=submit]');
  await fenetre.attendre(FENETRE_TABLEAU_DE_BORD, 30_000);
}
