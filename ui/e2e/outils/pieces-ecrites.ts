// A browser journey's first module, empty, then given records written straight into its table:
// the list shows them once the page is loaded again, which the journey does when it is ready.
import { ouvrirModuleDepuisAccueil } from './coquille';
import { ouvrirInterfacePersistante, type PageInterface } from './interface-chromium';
import { BASE_APPLICATION, ecrireFichesDansLaPage } from './lecture-base';

const TABLE_PIECES = 'creations_pieces_theatre';

export async function ouvrirAvecPiecesEcrites(fiches: readonly Record<string, unknown>[]): Promise<PageInterface> {
  const application = await ouvrirInterfacePersistante();
  const { page } = application;
  await ouvrirModuleDepuisAccueil(page);
  await page.getByText('Aucun élément enregistré', { exact: false }).waitFor();
  await page.evaluate(ecrireFichesDansLaPage, { base: BASE_APPLICATION, table: TABLE_PIECES, fiches });
  return application;
}
