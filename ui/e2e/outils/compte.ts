// The owner's way into the application in Chromium: the first-run wizard on a new profile, the
// lock screen on a known one, nothing when this window's session is still open.
import type { Page } from 'playwright-core';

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
