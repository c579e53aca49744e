// A record and its journal entry survive a reload and a restart, in Chromium and in the program's window.
import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { preparerPosteChromium } from './outils/poste-chromium';
import { ouvrirProgramme, type SessionFenetre } from './outils/fenetre';
import { preparerPosteFenetre } from './outils/poste-fenetre';
import {
  BASE_APPLICATION,
  lireBaseDansLaPage,
  premiereRuptureChaine,
  SCRIPT_LECTURE_BASE,
  type ContenuBase,
} from './outils/lecture-base';
import { ouvrirModuleDepuisAccueil, ouvrirModuleFenetre } from './outils/coquille';

const TABLE = 'creations_pieces_theatre';
const TITRE = 'La Nuit des Conteurs';
const VALEURS: Record<string, string> = {
  'Date première': '20/11/2026',
  'Titre de la pièce': TITRE,
  'Auteur & Mise en scène': 'Compagnie du Djoué',
  'Durée (min)': '75',
  'Comédiens & Régie': '6',
  'Budget production': '300 000',
};

function verifierBase(contenu: ContenuBase): void {
  const fiche = contenu.fiches.find((f) => f['titre_spectacle'] === TITRE);
  expect(fiche).toMatchObject({ version_enregistrement: 1, duree_minutes: 75, budget_montage: 300000 });
  expect(contenu.journal.map((e) => `${e.action} ${e.cible}`)).toContain(`CREATION ${TABLE}:${String(fiche?.['id'])}`);
  expect(premiereRuptureChaine(contenu.journal)).toBe(-1);
}

describe('dans Chromium', () => {
  const poste = preparerPosteChromium('persistance');

  const lire = (page: Page) => page.evaluate(lireBaseDansLaPage, { base: BASE_APPLICATION, table: TABLE });

  it('garde la fiche et le journal après un rechargement et un redémarrage du navigateur', async () => {
    const premier = await poste.lancer();
    const page = await premier.contexte.newPage();
    await page.goto(poste.adresse);
    await ouvrirModuleDepuisAccueil(page);
    await page.getByRole('button', { name: 'Ajouter Création théâtrale' }).click();
    for (const [libelle, valeur] of Object.entries(VALEURS)) await page.getByLabel(libelle).first().fill(valeur);
    await page.getByRole('button', { name: 'Enregistrer', exact: true }).click();
    await page.getByRole('row').filter({ hasText: TITRE }).first().waitFor();

    await page.reload();
    await ouvrirModuleDepuisAccueil(page);
    await page.getByRole('row').filter({ hasText: TITRE }).first().waitFor();
    verifierBase(await lire(page));
    await premier.fermer();

    const second = await poste.lancer();
    const pageApres = await second.contexte.newPage();
    await pageApres.goto(poste.adresse);
    await ouvrirModuleDepuisAccueil(pageApres);
    await pageApres.getByRole('row').filter({ hasText: TITRE }).first().waitFor();
    verifierBase(await lire(pageApres));
    await second.fermer();
  });
});

// Fills a field found by its visible label, as typing would: the value, then an input event.
const SCRIPT_REMPLIR = `
  const [libelle, valeur] = arguments;
  const etiquette = [...document.querySelectorAll('label')].find((l) => l.textContent.trim().startsWith(libelle));
  const champ = etiquette && (etiquette.control ?? document.getElementById(etiquette.htmlFor));
  if (!champ) return false;
  champ.focus();
  Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set.call(champ, valeur);
  champ.dispatchEvent(new Event('input', { bubbles: true }));
  champ.dispatchEvent(new Event('change', { bubbles: true }));
  champ.blur();
  return true;`;

const SCRIPT_BOUTON = `
  const bouton = [...document.querySelectorAll('button')].find(
    (b) => b.getAttribute('aria-label') === arguments[0] || b.textContent.trim() === arguments[0]);
  if (!bouton) return false;
  bouton.click();
  return true;`;

const LIGNE_PRESENTE = `[...document.querySelectorAll('[role=row], tr')].some((r) => r.textContent.includes(${JSON.stringify(TITRE)}))`;

describe('dans la fenêtre du programme', () => {
  const poste = preparerPosteFenetre('persistance');
  const ouvrir = () => ouvrirProgramme(poste);
  const lire = (fenetre: SessionFenetre) =>
    fenetre.executerAsync<ContenuBase>(SCRIPT_LECTURE_BASE, { base: BASE_APPLICATION, table: TABLE });

  it('garde la fiche et le journal après un rechargement et un redémarrage du programme', async () => {
    const fenetre = await ouvrir();
    try {
      await ouvrirModuleFenetre(fenetre);
      await fenetre.attendre(
        `[...document.querySelectorAll('button')].some((b) => b.getAttribute('aria-label') === 'Ajouter Création théâtrale')`,
      );
      expect(await fenetre.executer<boolean>(SCRIPT_BOUTON, 'Ajouter Création théâtrale')).toBe(true);
      await fenetre.attendre("document.querySelector('form')");
      for (const [libelle, valeur] of Object.entries(VALEURS))
        expect(await fenetre.executer<boolean>(SCRIPT_REMPLIR, libelle, valeur)).toBe(true);
      expect(await fenetre.executer<boolean>(SCRIPT_BOUTON, 'Enregistrer')).toBe(true);
      await fenetre.attendre(LIGNE_PRESENTE);
      await fenetre.executer('location.reload(); return true;');
      await ouvrirModuleFenetre(fenetre);
      await fenetre.attendre(LIGNE_PRESENTE);
      verifierBase(await lire(fenetre));
    } finally {
      await fenetre.fermer();
    }

    const apres = await ouvrir();
    try {
      await ouvrirModuleFenetre(apres);
      await apres.attendre(LIGNE_PRESENTE);
      verifierBase(await lire(apres));
    } finally {
      await apres.fermer();
    }
  });
});
