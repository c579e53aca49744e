// The start of a journey over the printed list: a desktop-sized page whose first module holds the
// journey's records, written straight into its database, and the A4 viewer open on its list.
import type { Page } from 'playwright-core';
import { ouvrirModuleDepuisAccueil, selecteurAccesModule } from './coquille';
import { ouvrirInterfacePersistante, type PageInterface } from './interface-chromium';
import { BASE_APPLICATION, ecrireFichesDansLaPage } from './lecture-base';

const TABLE_PIECES = 'creations_pieces_theatre';

export const visionneuseA4 = (page: Page) => page.getByRole('dialog', { name: /^Visualiseur PDF A4 : / });

/** `visible`: a text the list shows once the records are read, so that the viewer prints them all. */
export async function ouvrirApercuListe(fiches: Record<string, unknown>[], visible: string): Promise<PageInterface> {
  const application = await ouvrirInterfacePersistante();
  const { page } = application;
  try {
    await ouvrirModuleDepuisAccueil(page);
    await page.getByText('Aucun élément enregistré', { exact: false }).waitFor();
    await page.evaluate(ecrireFichesDansLaPage, { base: BASE_APPLICATION, table: TABLE_PIECES, fiches });
    await page.reload();
    await page.locator(selecteurAccesModule('module1')).click();
    await page.getByText(visible, { exact: false }).first().waitFor();
    await page.getByRole('button', { name: 'PDF / Imprimer la liste' }).click();
    await visionneuseA4(page).waitFor();
    return application;
  } catch (erreur) {
    await application.fermer();
    throw erreur;
  }
}
