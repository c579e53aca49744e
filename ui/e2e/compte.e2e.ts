// The owner's account in Chromium on a real IndexedDB: the first run through the wizard, a reload
// keeping the session, the lock and a wrong then right PIN, a restart asking for the PIN, and the
// derivation on a page without WebCrypto giving the same key.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { pbkdf2Sync } from 'node:crypto';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import type { Page } from 'playwright-core';
import { lancerChromiumPersistant } from './outils/navigateur';
import { servirDossier, type ServeurStatique } from './outils/serveur-statique';
import { DOSSIER_DIST } from './outils/chemins';
import { garderCapture } from './outils/captures';
import { BASE_APPLICATION, lireBaseDansLaPage } from './outils/lecture-base';
import {
  creerProprietaireParAssistant,
  deverrouillerParPin,
  PIN_PROPRIETAIRE,
  titreTableauDeBord,
} from './outils/compte';

interface CompteStocke {
  identifiant: string;
  nom_complet: string;
  role: string;
  sel_hex: string;
  pin_hash_hex: string;
}

function lireComptesDansLaPage(base: string): Promise<CompteStocke[]> {
  return new Promise((resolve, reject) => {
    const ouverture = indexedDB.open(base);
    ouverture.onerror = () => {
      reject(new Error(String(ouverture.error)));
    };
    ouverture.onsuccess = () => {
      const requete = ouverture.result.transaction('comptes').objectStore('comptes').getAll();
      requete.onsuccess = () => {
        ouverture.result.close();
        resolve(requete.result as CompteStocke[]);
      };
    };
  });
}

const cleAttendue = (pin: string, selHex: string) =>
  pbkdf2Sync(pin, Buffer.from(selHex, 'hex'), 600_000, 32, 'sha256').toString('hex');

// A page where the browser hides WebCrypto, as it does for a page served over plain http from
// another address of the local network.
const SANS_WEBCRYPTO = () => {
  Reflect.deleteProperty(Crypto.prototype, 'subtle');
};

let serveur: ServeurStatique;
let profil: string;

beforeAll(async () => {
  serveur = await servirDossier(DOSSIER_DIST);
  profil = await mkdtemp(join(tmpdir(), 'korvel-compte-'));
});

afterAll(async () => {
  await serveur.arreter();
  await rm(profil, { recursive: true, force: true });
});

async function capturer(page: Page, nom: string): Promise<void> {
  for (const largeur of [390, 1280]) {
    await page.setViewportSize({ width: largeur, height: 900 });
    for (const theme of ['clair', 'sombre']) {
      await page.evaluate((t) => {
        document.documentElement.dataset['theme'] = t;
      }, theme);
      await garderCapture(`${nom}-${theme}-${String(largeur)}`, await page.screenshot({ fullPage: true }));
    }
  }
  await page.evaluate(() => {
    document.documentElement.dataset['theme'] = 'clair';
  });
}

const statut = (page: Page) => page.locator('#korvel-verrou-statut');

describe('compte du propriétaire dans Chromium', () => {
  it('premier démarrage → assistant → tableau de bord; rechargement; verrou; PIN faux puis juste; redémarrage', async () => {
    const premier = await lancerChromiumPersistant(profil);
    const page = await premier.contexte.newPage();
    const erreurs: string[] = [];
    page.on('pageerror', (erreur) => erreurs.push(erreur.message));
    await page.goto(serveur.adresse);

    await page.getByText("Initialisation de l'appareil maître").waitFor();
    await capturer(page, 'compte-assistant-etape1');
    await page.getByRole('button', { name: 'Configurer ma structure' }).click();
    await page.getByLabel('Nom de votre structure').fill('Troupe du Fleuve');
    await capturer(page, 'compte-assistant-etape2');
    // A closed window keeps what was typed, except the PIN.
    await page.reload();
    await expect.poll(() => page.getByLabel('Nom de votre structure').inputValue()).toBe('Troupe du Fleuve');
    await page.getByRole('button', { name: 'Précédent' }).click();
    await page.getByRole('button', { name: 'Créer le compte et démarrer' }).click();
    await page.getByText('Le code PIN doit comporter exactement 6 chiffres.').waitFor();
    await creerProprietaireParAssistant(page, 'Awa.Directrice');
    expect(await titreTableauDeBord(page).textContent()).toBe('Tableau de bord — Troupe du Fleuve');

    const [compte] = await page.evaluate(lireComptesDansLaPage, BASE_APPLICATION);
    expect(compte).toMatchObject({
      identifiant: 'Awa.Directrice',
      nom_complet: 'Awa.Directrice',
      role: 'proprietaire',
    });
    expect(compte?.pin_hash_hex).toBe(cleAttendue(PIN_PROPRIETAIRE, compte?.sel_hex ?? ''));
    const { journal } = await page.evaluate(lireBaseDansLaPage, {
      base: BASE_APPLICATION,
      table: 'creations_pieces_theatre',
    });
    expect(journal.map((e) => [e.action, e.cible, e.details, e.utilisateur])).toEqual([
      ['INITIALISATION', 'appareil_maitre', 'Troupe du Fleuve', 'Awa.Directrice'],
    ]);
    expect(await page.evaluate(() => localStorage.getItem('korvel-assistant-draft-v1'))).toBeNull();

    await page.reload();
    await titreTableauDeBord(page).waitFor();

    await page.getByRole('button', { name: 'Verrouiller la session' }).click();
    await page.getByText('Session verrouillée manuellement.').waitFor();
    expect(await page.getByLabel('Compte *').inputValue()).toBe('Awa.Directrice');
    await page.getByLabel('Compte *').fill('awa.DIRECTRICE');
    await page.getByLabel('Code PIN (6 chiffres) *').pressSequentially('13579ab13');
    expect(await page.getByLabel('Code PIN (6 chiffres) *').inputValue()).toBe('135791');
    await page.keyboard.press('Enter');
    await page.getByText('Code PIN incorrect. Veuillez réessayer.').waitFor();
    expect(await statut(page).textContent()).toBe('Code PIN erroné — saisissez vos 6 chiffres');
    await capturer(page, 'compte-verrou-erreur');
    // A reload while locked stays locked.
    await page.reload();
    await page.getByRole('button', { name: "Déverrouiller l'application" }).waitFor();
    for (const chiffre of PIN_PROPRIETAIRE) {
      await page
        .getByRole('group', { name: 'Clavier numérique PIN' })
        .getByRole('button', { name: chiffre, exact: true })
        .click();
    }
    expect(await statut(page).textContent()).toBe('6 / 6 chiffres saisis — prêt à déverrouiller');
    await page.getByRole('button', { name: 'OK', exact: true }).click();
    await titreTableauDeBord(page).waitFor();
    expect(erreurs).toEqual([]);
    await premier.fermer();

    const second = await lancerChromiumPersistant(profil);
    const apres = await second.contexte.newPage();
    await apres.goto(serveur.adresse);
    await apres.getByText('Saisissez votre code PIN à 6 chiffres pour accéder à vos données locales.').waitFor();
    await capturer(apres, 'compte-verrou-demarrage');
    await deverrouillerParPin(apres);
    await second.fermer();
  });

  it('sans crypto.subtle, le déverrouillage par le travailleur retrouve la clé faite par WebCrypto, sans figer la page', async () => {
    const navigateur = await lancerChromiumPersistant();
    try {
      const principale = await navigateur.contexte.newPage();
      await principale.goto(serveur.adresse);
      await creerProprietaireParAssistant(principale, 'Binta', '975310');
      const [compte] = await principale.evaluate(lireComptesDansLaPage, BASE_APPLICATION);
      expect(compte?.pin_hash_hex).toBe(cleAttendue('975310', compte?.sel_hex ?? ''));

      const page = await navigateur.contexte.newPage();
      await page.addInitScript(SANS_WEBCRYPTO);
      await page.goto(serveur.adresse);
      expect(await page.evaluate(() => 'subtle' in crypto)).toBe(false);
      await page.getByLabel('Code PIN (6 chiffres) *').fill('975311');
      await page.getByRole('button', { name: "Déverrouiller l'application" }).click();
      await page.getByText('Code PIN incorrect. Veuillez réessayer.').waitFor();

      await page.getByLabel('Code PIN (6 chiffres) *').fill('975310');
      await page.getByRole('button', { name: "Déverrouiller l'application" }).click();
      // The page keeps running its own tasks while the worker derives.
      const pendantLeCalcul = await page.evaluate(async () => {
        await new Promise((r) => setTimeout(r, 30));
        return {
          statut: document.getElementById('korvel-verrou-statut')?.textContent,
          roue: document.querySelectorAll('.korvel-roue').length > 0,
          clavier: document.querySelectorAll('.korvel-touche-pin').length,
        };
      });
      expect(pendantLeCalcul).toEqual({ statut: 'Vérification sécurisée…', roue: true, clavier: 12 });
      await titreTableauDeBord(page).waitFor();
    } finally {
      await navigateur.fermer();
    }
  });
});
