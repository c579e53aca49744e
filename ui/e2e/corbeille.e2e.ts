// The bin of the main device on a real IndexedDB, in Chromium and in the program's window:
// delete, undo by the notice and by Ctrl+Z, delete again, restore from the bin after a restart,
// empty the bin; the journal's chain stays intact throughout.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import type { Page } from 'playwright-core';
import { garderCapture } from './outils/captures';
import { DOSSIER_DIST } from './outils/chemins';
import { ouvrirModuleDepuisAccueil, ouvrirModuleFenetre } from './outils/coquille';
import { demarrerAffichage, ouvrirProgramme, type Affichage, type SessionFenetre } from './outils/fenetre';
import { fichePiece } from './outils/fiche-piece';
import {
  BASE_APPLICATION,
  ecrireFichesDansLaPage,
  lireBaseDansLaPage,
  premiereRuptureChaine,
  SCRIPT_LECTURE_BASE,
  type ContenuBase,
} from './outils/lecture-base';
import { lancerChromiumPersistant } from './outils/navigateur';
import { servirDossier, type ServeurStatique } from './outils/serveur-statique';

const TABLE = 'creations_pieces_theatre';
const GRIOT = 'Le Griot du Fleuve';
// A long unbroken word, as users type them, must wrap in the bin's narrow rows.
const LONGUE = 'Tragédiecontemporaineentrecinqactesetunprologuesansespacenullepart';
const FICHES = [
  fichePiece({ id: 'p-griot', code_piece: 'P-001', titre_spectacle: GRIOT, date_creation: '20/11/2026' }),
  fichePiece({ id: 'p-longue', code_piece: 'P-002', titre_spectacle: LONGUE, date_creation: '21/11/2026' }),
];
const LARGEURS = [360, 390, 640, 768, 1024, 1280] as const;

// What the journey leaves in the journal, in order, after its own steps.
const ACTIONS_ATTENDUES = [
  'SUPPRESSION_GROUPEE',
  'RESTAURATION_CORBEILLE',
  'SUPPRESSION_GROUPEE',
  'RESTAURATION_CORBEILLE',
  'SUPPRESSION_GROUPEE',
  'RESTAURATION_CORBEILLE',
  'VIDAGE_CORBEILLE',
];

function verifierFin(contenu: ContenuBase): void {
  expect(contenu.journal.map((e) => e.action).filter((a) => ACTIONS_ATTENDUES.includes(a))).toEqual(ACTIONS_ATTENDUES);
  expect(premiereRuptureChaine(contenu.journal)).toBe(-1);
  // Seeded at version 1; each restore is the next version.
  expect(contenu.fiches.map((f) => [f['id'], f['version_enregistrement']])).toEqual([['p-griot', 4]]);
}

describe('la corbeille dans Chromium', () => {
  let serveur: ServeurStatique;
  let profil: string;

  beforeAll(async () => {
    serveur = await servirDossier(DOSSIER_DIST);
    profil = await mkdtemp(join(tmpdir(), 'korvel-corbeille-'));
  });

  afterAll(async () => {
    await serveur.arreter();
    await rm(profil, { recursive: true, force: true });
  });

  const ligne = (page: Page, texte: string) => page.getByRole('row').filter({ hasText: texte }).first();
  const message = (page: Page) => page.locator('.korvel-ecran-module .korvel-ligne-message');

  async function supprimer(page: Page, titres: readonly string[]): Promise<void> {
    for (const titre of titres) await ligne(page, titre).getByRole('checkbox').check();
    await page.getByRole('button', { name: `Supprimer (${String(titres.length)})` }).click();
    await page.getByRole('button', { name: 'Confirmer la suppression' }).click();
    const attendu = titres.length === 1 ? 'Fiche supprimée — Annuler' : `${String(titres.length)} fiches supprimées`;
    await expect.poll(() => message(page).textContent()).toContain(attendu);
  }

  it('supprime, annule au clic puis par Ctrl+Z, restaure depuis la corbeille après un redémarrage, la vide', async () => {
    const premier = await lancerChromiumPersistant(profil);
    const page = await premier.contexte.newPage();
    await page.setViewportSize({ width: 1280, height: 900 });
    await page.goto(serveur.adresse);
    await ouvrirModuleDepuisAccueil(page);
    await page.evaluate(ecrireFichesDansLaPage, { base: BASE_APPLICATION, table: TABLE, fiches: FICHES });
    await page.reload();
    await ouvrirModuleDepuisAccueil(page);
    await ligne(page, GRIOT).waitFor();

    await supprimer(page, [GRIOT]);
    await expect.poll(() => ligne(page, GRIOT).count()).toBe(0);
    await garderCapture('corbeille-annuler-1280', await page.screenshot());
    await message(page).getByRole('button', { name: 'Annuler' }).click();
    await expect.poll(() => message(page).textContent()).toContain('Fiche restaurée.');
    await ligne(page, GRIOT).waitFor();

    await supprimer(page, [GRIOT]);
    await page.locator('body').click({ position: { x: 5, y: 5 } });
    await page.keyboard.press('Control+z');
    await expect.poll(() => message(page).textContent()).toContain('Fiche restaurée.');
    await ligne(page, GRIOT).waitFor();

    await supprimer(page, [GRIOT, LONGUE]);
    await premier.fermer();

    const second = await lancerChromiumPersistant(profil);
    const apres = await second.contexte.newPage();
    await apres.setViewportSize({ width: 1280, height: 900 });
    await apres.goto(serveur.adresse);
    await ouvrirModuleDepuisAccueil(apres);
    await apres.locator('.korvel-barre-laterale [data-cle="corbeille"]').click();
    const corbeille = apres.getByRole('region', { name: 'Corbeille' });
    const entree = (titre: string) => corbeille.getByRole('listitem').filter({ hasText: titre });
    await entree(GRIOT).waitFor();
    expect(await entree(GRIOT).textContent()).toMatch(/Supprimée le \d\d\/\d\d\/\d{4} à \d\d:\d\d par proprietaire/);
    for (const largeur of LARGEURS) {
      await apres.setViewportSize({ width: largeur, height: 800 });
      // Nothing spills sideways, the long title included.
      await expect
        .poll(() => apres.evaluate(() => document.documentElement.scrollWidth <= window.innerWidth))
        .toBe(true);
      await garderCapture(`corbeille-${String(largeur)}`, await apres.screenshot({ fullPage: true }));
    }
    await apres.setViewportSize({ width: 1280, height: 900 });

    await entree(GRIOT).getByRole('button', { name: 'Restaurer' }).click();
    await expect.poll(() => corbeille.getByRole('status').textContent()).toContain('Fiche restaurée.');
    await expect.poll(() => entree(GRIOT).count()).toBe(0);
    await corbeille.getByRole('button', { name: 'Vider la corbeille' }).click();
    await apres
      .getByRole('alertdialog', { name: 'Vider la corbeille ?' })
      .getByRole('button', { name: 'Vider la corbeille' })
      .click();
    await expect
      .poll(() => corbeille.getByRole('status').textContent())
      .toContain('Corbeille vidée : 1 fiche(s) définitivement supprimée(s).');
    await corbeille.getByText('La corbeille est vide : les fiches supprimées y restent 30 jours.').waitFor();

    await apres.locator('.korvel-barre-laterale [data-cle="journal"]').click();
    await apres.getByRole('button', { name: "Vérifier l'intégrité SHA-256" }).click();
    await apres.getByText(/^Chaîne SHA-256 intacte/).waitFor();
    verifierFin(await apres.evaluate(lireBaseDansLaPage, { base: BASE_APPLICATION, table: TABLE }));
    await second.fermer();
  });
});
