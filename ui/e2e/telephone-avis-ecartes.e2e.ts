// A phone whose browser kept an offline change from a page that knew no account: once signed in,
// the strip tells which record's change was dropped, through the 4-second refreshes that follow,
// until the user closes it.
import { describe, expect, it } from 'vitest';
import { tableDuModule } from '../core/contrats/tables-modules';
import { preparerPosteEquipe } from './outils/poste-equipe';
import { garderCapture } from './outils/captures';
import { compteStocke, connecterDirectement, ouvrirAppareil, type Collaborateur } from './outils/equipe-lan';

const bissila: Collaborateur = {
  id: 'c-bissila',
  identifiant: 'bissila',
  nom_complet: 'Bissila Mpassi',
  role: 'operateur',
  pin: '444444',
  motDePasse: 'coulisses',
};

const AVIS =
  '1 changement hors ligne sans compte connu a été écarté (fiche « CAI-2026-0415 ») : enregistrez-le de nouveau si besoin.';
// Refreshes the notice must outlive: the one that dropped the change and two more.
const RAFRAICHISSEMENTS_SUIVANTS = 2;

const poste = preparerPosteEquipe('telephone-avis-ecartes', { comptes: [compteStocke(bissila)], tables: {} });

describe('un changement hors ligne écarté faute de compte', () => {
  it.each([360, 390])('à %i px, l’avis reste jusqu’à « Fermer »', async (largeur) => {
    const { page, erreurs, fermer } = await ouvrirAppareil(poste.navigateur, poste.equipe.adressePages, {
      telephone: true,
    });
    try {
      await page.setViewportSize({ width: largeur, height: 640 });
      // Left by a page of an older version, which did not record whose change it was.
      await page.evaluate(
        ({ table }) => {
          localStorage.setItem(
            'korvel-wifi-offline-queue',
            JSON.stringify([
              {
                op_uuid: 'op-sans-compte',
                type: 'upsert',
                table,
                record: { id: 'p-perdue', code_piece: 'CAI-2026-0415', titre_spectacle: 'La Pirogue' },
                base_version: 1,
                cree_le: '2026-12-01T09:00:00.000Z',
              },
            ]),
          );
        },
        { table: tableDuModule('module1') },
      );
      await connecterDirectement(page, bissila);
      const avis = page.locator('.korvel-bandeau-wifi-avis-fermable');
      await expect.poll(() => avis.locator('span').textContent()).toBe(AVIS);

      for (let rang = 0; rang < RAFRAICHISSEMENTS_SUIVANTS; rang += 1) {
        await page.waitForResponse((reponse) => reponse.url().endsWith('/api/wifi/snapshot'), { timeout: 15_000 });
      }
      expect(await avis.locator('span').textContent()).toBe(AVIS);
      expect(await page.evaluate(() => document.documentElement.scrollWidth)).toBeLessThanOrEqual(largeur);
      await garderCapture(`telephone-avis-ecarte-${String(largeur)}`, await page.screenshot());

      await avis.getByRole('button', { name: 'Fermer' }).click();
      await page.waitForResponse((reponse) => reponse.url().endsWith('/api/wifi/snapshot'), { timeout: 15_000 });
      expect(await avis.count()).toBe(0);
      expect(await page.evaluate(() => localStorage.getItem('korvel-wifi-offline-queue'))).toBe('[]');
      expect(erreurs).toEqual([]);
    } finally {
      await fermer();
    }
  });
});
