// The bin of the main device on a real IndexedDB, in Chromium and in the program's window:
// delete, undo by the notice and by Ctrl+Z, delete again, restore from the bin after a restart,
// empty the bin; the journal's chain stays intact throughout.
import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { garderCapture } from './outils/captures';
import { ouvrirModuleDepuisAccueil, ouvrirModuleFenetre } from './outils/coquille';
import { ouvrirProgramme, type SessionFenetre } from './outils/fenetre';
import { preparerPosteFenetre } from './outils/poste-fenetre';
import { fichePiece } from './outils/fiche-piece';
import {
  BASE_APPLICATION,
  ecrireFichesDansLaPage,
  lireBaseDansLaPage,
  premiereRuptureChaine,
  SCRIPT_ECRITURE_BASE,
  SCRIPT_LECTURE_BASE,
  type ContenuBase,
} from './outils/lecture-base';
import { preparerPosteChromium } from './outils/poste-chromium';

const TABLE = 'creations_pieces_theatre';
const GRIOT = 'Le Griot du Fleuve';
// A long unbroken word, as users type them, must wrap in the bin's narrow rows.
const LONGUE = 'Tragédiecontemporaineentrecinqactesetunprologuesansespacenullepart';
const FICHES = [
  fichePiece({ id: 'p-griot', code_piece: 'P-001', titre_spectacle: GRIOT, date_creation: '20/11/2026' }),
  fichePiece({ id: 'p-longue', code_piece: 'P-002', titre_spectacle: LONGUE, date_creation: '21/11/2026' }),
];
const LARGEURS = [360, 390, 640, 768, 1024, 1280] as const;

// What a journey leaves in the journal after its own steps: the undone deletions, then the last
// one (in one or two steps), the restore from the bin and its emptying.
const S = 'SUPPRESSION_GROUPEE';
const R = 'RESTAURATION_CORBEILLE';
const actionsAttendues = (...derniere: string[]) => [S, R, S, R, ...derniere, R, 'VIDAGE_CORBEILLE'];

function verifierFin(contenu: ContenuBase, attendues: readonly string[]): void {
  expect(contenu.journal.map((e) => e.action).filter((a) => a === S || attendues.includes(a))).toEqual(attendues);
  expect(premiereRuptureChaine(contenu.journal)).toBe(-1);
  // Seeded at version 1; each restore is the next version.
  expect(contenu.fiches.map((f) => [f['id'], f['version_enregistrement']])).toEqual([['p-griot', 4]]);
}

describe('la corbeille dans Chromium', () => {
  const poste = preparerPosteChromium('corbeille');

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
    const premier = await poste.lancer();
    const page = await premier.contexte.newPage();
    await page.setViewportSize({ width: 1280, height: 900 });
    await page.goto(poste.adresse);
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

    const second = await poste.lancer();
    const apres = await second.contexte.newPage();
    await apres.setViewportSize({ width: 1280, height: 900 });
    await apres.goto(poste.adresse);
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
    verifierFin(
      await apres.evaluate(lireBaseDansLaPage, { base: BASE_APPLICATION, table: TABLE }),
      actionsAttendues(S),
    );
    await second.fermer();
  });
});

// In the program's window, driven through WebDriver: the same journey, the restart being a new
// start of the program on the same data folder.
const CONTROLE = '\uE009';
const texteDe = (selecteur: string) => `document.querySelector(${JSON.stringify(selecteur)})?.textContent ?? ''`;
const LIGNE_MESSAGE = '.korvel-ecran-module .korvel-ligne-message';
const boutonNomme = (nom: string, dans = 'document') =>
  `[...${dans}.querySelectorAll('button')].find((b) => (b.getAttribute('aria-label') ?? b.textContent.trim()) === ${JSON.stringify(nom)})`;
const ligneFenetre = (titre: string) =>
  `[...document.querySelectorAll('tr[data-ligne]')].find((r) => r.textContent.includes(${JSON.stringify(titre)}))`;

describe('la corbeille dans la fenêtre du programme', () => {
  const poste = preparerPosteFenetre('corbeille-fenetre');
  const ouvrir = () => ouvrirProgramme(poste);

  async function cliquerBouton(fenetre: SessionFenetre, nom: string, dans?: string): Promise<void> {
    await fenetre.attendre(`Boolean(${boutonNomme(nom, dans)})`);
    await fenetre.executer(`${boutonNomme(nom, dans)}.click(); return true;`);
  }

  async function supprimerFiche(fenetre: SessionFenetre, titre = GRIOT): Promise<void> {
    await fenetre.attendre(`Boolean(${ligneFenetre(titre)})`);
    await fenetre.executer(`${ligneFenetre(titre)}.querySelector('input[type=checkbox]').click(); return true;`);
    await cliquerBouton(fenetre, 'Supprimer (1)');
    await cliquerBouton(fenetre, 'Confirmer la suppression');
    await fenetre.attendre(`${texteDe(LIGNE_MESSAGE)}.includes('Fiche supprimée — Annuler')`);
    await fenetre.attendre(`!${ligneFenetre(titre)}`);
  }

  it('supprime, annule au clic puis par Ctrl+Z, restaure depuis la corbeille au redémarrage, la vide', async () => {
    const fenetre = await ouvrir();
    try {
      await ouvrirModuleFenetre(fenetre);
      expect(
        await fenetre.executerAsync(SCRIPT_ECRITURE_BASE, { base: BASE_APPLICATION, table: TABLE, fiches: FICHES }),
      ).toBe(true);
      await fenetre.executer('location.reload(); return true;');
      await ouvrirModuleFenetre(fenetre);

      await supprimerFiche(fenetre);
      await cliquerBouton(fenetre, 'Annuler', `document.querySelector('${LIGNE_MESSAGE}')`);
      await fenetre.attendre(`${texteDe(LIGNE_MESSAGE)}.includes('Fiche restaurée.')`);
      await fenetre.attendre(`Boolean(${ligneFenetre(GRIOT)})`);

      await supprimerFiche(fenetre);
      await fenetre.executer('document.activeElement?.blur(); return true;');
      await fenetre.actions([
        {
          type: 'key',
          id: 'clavier',
          actions: [
            { type: 'keyDown', value: CONTROLE },
            { type: 'keyDown', value: 'z' },
            { type: 'keyUp', value: 'z' },
            { type: 'keyUp', value: CONTROLE },
          ],
        },
      ]);
      await fenetre.attendre(`${texteDe(LIGNE_MESSAGE)}.includes('Fiche restaurée.')`);
      await supprimerFiche(fenetre);
      await supprimerFiche(fenetre, LONGUE);
    } finally {
      await fenetre.fermer();
    }

    const apres = await ouvrir();
    try {
      await ouvrirModuleFenetre(apres);
      await apres.cliquer('.korvel-barre-laterale [data-cle="corbeille"]');
      const entree = `[...document.querySelectorAll('.korvel-corbeille-ligne')].find((l) => l.textContent.includes(${JSON.stringify(GRIOT)}))`;
      await apres.attendre(`Boolean(${entree})`);
      await garderCapture('corbeille-fenetre', await apres.capture());
      await apres.executer(`${entree}.querySelector('button').click(); return true;`);
      await apres.attendre(`${texteDe('.korvel-corbeille .korvel-ligne-message')}.includes('Fiche restaurée.')`);
      await apres.attendre(`!${entree}`);
      // The seeded long title is the one record left in the bin.
      await cliquerBouton(apres, 'Vider la corbeille');
      await cliquerBouton(apres, 'Vider la corbeille', "document.querySelector('.korvel-dialogue')");
      await apres.attendre(
        `${texteDe('.korvel-corbeille .korvel-ligne-message')}.includes('Corbeille vidée : 1 fiche(s) définitivement supprimée(s).')`,
      );
      await apres.cliquer('.korvel-barre-laterale [data-cle="journal"]');
      await cliquerBouton(apres, "Vérifier l'intégrité SHA-256");
      await apres.attendre(`document.body.textContent.includes('Chaîne SHA-256 intacte')`);
      verifierFin(
        await apres.executerAsync<ContenuBase>(SCRIPT_LECTURE_BASE, { base: BASE_APPLICATION, table: TABLE }),
        actionsAttendues(S, S),
      );
    } finally {
      await apres.fermer();
    }
  });
});
