// One record whose title is a long address on the web, among the examples: the wide list keeps
// every column it showed without that record (its status too), the address wraps inside its
// cell, and each row's "Actions" stays within the frame.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { BrowserContext, Page } from 'playwright-core';
import { listeModules } from '../core/modules/liste-modules';
import { demarrerBanc, type Banc } from './outils/banc';
import { garderCapture } from './outils/captures';
import { BASE_APPLICATION, ecrireFichesDansLaPage, lireBaseDansLaPage } from './outils/lecture-base';
import { motsCoupes } from './outils/mots-coupes';
import { lancerChromiumPersistant } from './outils/navigateur';

const TABLE = 'creations_pieces_theatre';
const ADRESSE = 'https://www.festival-des-arts-du-spectacle-de-pointe-noire.example/programme/2026/creations';
const HAUTEUR = 900;
// Windows whose wide list has the least room beside the sidebar (its frame 666 px or less).
const LARGEURS_LARGES_ETROITES = [640, 660, 700, 760] as const;

let navigateur: { contexte: BrowserContext; fermer: () => Promise<void> };
let banc: Banc;
let page: Page;

// A copy of the first example under a new id, its title the long address.
async function ajouterCopie(titre: string): Promise<void> {
  const {
    fiches: [premier],
  } = await page.evaluate(lireBaseDansLaPage, { base: BASE_APPLICATION, table: TABLE });
  const copie = { ...premier, id: crypto.randomUUID(), code_piece: 'CR-URL', titre_spectacle: titre };
  await page.evaluate(ecrireFichesDansLaPage, { base: BASE_APPLICATION, table: TABLE, fiches: [copie] });
}

async function mesurer(largeur: number) {
  await page.setViewportSize({ width: largeur, height: HAUTEUR });
  await page.locator('table.korvel-table:not(.korvel-table-telephone)').waitFor();
  return page.evaluate(() => {
    const cadre = document.querySelector('.korvel-table-cadre');
    const bord = cadre?.getBoundingClientRect().right ?? 0;
    const actions = [...document.querySelectorAll('td.korvel-colonne-actions')].map(
      (cellule) => cellule.getBoundingClientRect().right,
    );
    return {
      tetes: [...document.querySelectorAll('.korvel-table thead th')]
        .filter((th) => th.getBoundingClientRect().width > 0)
        .map((th) => th.textContent.trim()),
      actionsHorsCadre: actions.filter((droite) => droite > bord + 1).length,
    };
  });
}

beforeAll(async () => {
  [navigateur, banc] = await Promise.all([lancerChromiumPersistant(), demarrerBanc()]);
  page = await navigateur.contexte.newPage();
});

afterAll(async () => {
  await navigateur.fermer();
  await banc.arreter();
});

describe('liste large et titre fait d’une longue adresse', () => {
  it('ne perd aucune colonne pour cette fiche, à 640, 1280 et 1920 px, et « Actions » en vue', async () => {
    await page.setViewportSize({ width: 1280, height: HAUTEUR });
    await page.goto(banc.adresseModule('module1'));
    await page.locator('tbody tr[data-ligne]').first().waitFor();
    const avant = new Map<number, string[]>();
    for (const largeur of [640, 1280, 1920]) avant.set(largeur, (await mesurer(largeur)).tetes);

    await ajouterCopie(ADRESSE);
    await page.setViewportSize({ width: 1280, height: HAUTEUR });
    await page.reload();
    await page.getByText('CR-URL').waitFor();
    for (const largeur of [640, 1280, 1920]) {
      const mesure = await mesurer(largeur);
      await garderCapture(`liste-mot-long-${largeur}`, await page.screenshot());
      // The very columns shown without that record, the status among them.
      expect(mesure.tetes, `${largeur} px`).toEqual(avant.get(largeur));
      expect(
        mesure.tetes.some((tete) => tete.startsWith('Statut')),
        `${largeur} px`,
      ).toBe(true);
      expect(mesure.tetes.at(-1)).toBe('Actions');
      expect(mesure.actionsHorsCadre, `${largeur} px`).toBe(0);
    }
  });

  it.each([1200, 1280])(
    'à %i px (la largeur de la fenêtre), statuts entiers et « Ouvrir » à côté du crayon',
    async (largeur) => {
      await page.setViewportSize({ width: largeur, height: HAUTEUR });
      await page.goto(banc.adresseModule('module2'));
      await page.locator('tbody tr[data-ligne]').first().waitFor();
      const mesure = await page.evaluate(() => {
        const badges = [...document.querySelectorAll('.korvel-table .korvel-badge-statut')].filter(
          (badge) => badge.getBoundingClientRect().width > 0,
        );
        const lignes = [...document.querySelectorAll('td.korvel-colonne-actions .korvel-actions-ligne')].map((ligne) =>
          [...ligne.children].map((bouton) => Math.round(bouton.getBoundingClientRect().top)),
        );
        return { statuts: badges.map((badge) => badge.textContent), lignes };
      });
      await garderCapture(`liste-statuts-${String(largeur)}`, await page.screenshot());
      expect(mesure.statuts).toContain('Filage validé');
      for (const hauts of mesure.lignes) expect(new Set(hauts).size).toBe(1);
    },
  );

  it.each([360, 390])('à %i px, la liste du téléphone garde chaque mot du titre entier', async (largeur) => {
    await page.setViewportSize({ width: largeur, height: HAUTEUR });
    await page.goto(banc.adresseModule('module1'));
    await page.locator('table.korvel-table-telephone tbody tr[data-ligne]').first().waitFor();
    const coupes = await page.evaluate(
      motsCoupes,
      'table.korvel-table-telephone tbody td:nth-child(3) .korvel-cellule-texte',
    );
    await garderCapture(`liste-telephone-${String(largeur)}`, await page.screenshot());
    expect(coupes).toEqual([]);
  });

  it.each(listeModules)(
    'dans les cadres larges les plus étroits de $id, aucun mot coupé en son milieu',
    async (module) => {
      await page.setViewportSize({ width: 1280, height: HAUTEUR });
      await page.goto(banc.adresseModule(module.id));
      await page.locator('tbody tr[data-ligne]').first().waitFor();
      for (const largeur of LARGEURS_LARGES_ETROITES) {
        await page.setViewportSize({ width: largeur, height: HAUTEUR });
        await page.locator('table.korvel-table:not(.korvel-table-telephone)').waitFor();
        const coupes = await page.evaluate(motsCoupes, '.korvel-table:not(.korvel-table-telephone) tbody td');
        await garderCapture(`liste-mots-entiers-${module.id}-${String(largeur)}`, await page.screenshot());
        expect(coupes, `${module.id} ${String(largeur)} px`).toEqual([]);
      }
    },
  );
});
