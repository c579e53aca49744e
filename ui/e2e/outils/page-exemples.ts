// A Chromium page on the built interface with a real IndexedDB on disk, entered as the owner with
// the example data loaded, its clock pinned to `aujourdhui`: where the troupe's journeys start.
import type { Page } from 'playwright-core';
import { DOSSIER_DIST } from './chemins';
import { entrerCommeProprietaire } from './compte';
import { lancerChromiumPersistant } from './navigateur';
import { servirDossier } from './serveur-statique';

const HAUTEUR_ECRAN = 860;

/** The browser and the server are closed by the functions pushed onto `aFermer`. */
export async function ouvrirPageAvecExemples(
  largeur: number,
  aujourdhui: Date,
  aFermer: (() => Promise<void>)[],
): Promise<{ page: Page; erreurs: string[] }> {
  const [chromium, serveur] = await Promise.all([lancerChromiumPersistant(), servirDossier(DOSSIER_DIST)]);
  aFermer.push(chromium.fermer, serveur.arreter);
  const page = await chromium.contexte.newPage();
  const erreurs: string[] = [];
  page.on('pageerror', (e) => erreurs.push(e.message));
  await page.clock.setFixedTime(aujourdhui);
  await page.setViewportSize({ width: largeur, height: HAUTEUR_ECRAN });
  await page.goto(serveur.adresse);
  await entrerCommeProprietaire(page);
  await page.getByRole('button', { name: 'Charger des exemples (5 modules)' }).click();
  await page.getByRole('button', { name: 'Charger des exemples (5 modules)' }).waitFor({ state: 'detached' });
  return { page, erreurs };
}
