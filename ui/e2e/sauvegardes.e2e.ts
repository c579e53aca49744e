// Sync packages and encrypted backups in Chromium with real IndexedDB on disk: a package exported
// on one profile and imported on another (counts, one same-version conflict resolved each way),
// and a backup restored on a fresh profile. The files go through the browser's real download and
// file picker.
import { readFile } from 'node:fs/promises';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { BrowserContext, Page } from 'playwright-core';
import { lancerChromiumPersistant } from './outils/navigateur';
import { servirDossier, type ServeurStatique } from './outils/serveur-statique';
import { DOSSIER_DIST } from './outils/chemins';
import { garderCapture } from './outils/captures';
import { entrerCommeProprietaire } from './outils/compte';
import { BASE_APPLICATION, lireBaseDansLaPage } from './outils/lecture-base';
import { temoinSauvegarde } from './outils/temoin-sauvegarde';

const TABLE = 'creations_pieces_theatre';
const PHRASE = 'rideau-rouge-2026';

type Profil = { contexte: BrowserContext; fermer: () => Promise<void> };
let serveur: ServeurStatique;
const profils: Profil[] = [];

beforeAll(async () => {
  serveur = await servirDossier(DOSSIER_DIST);
});

afterAll(async () => {
  await Promise.all(profils.map((profil) => profil.fermer()));
  await serveur.arreter();
});

async function nouveauProfil(largeur = 1280): Promise<Page> {
  const profil = await lancerChromiumPersistant();
  profils.push(profil);
  const page = await profil.contexte.newPage();
  await page.setViewportSize({ width: largeur, height: 800 });
  await page.goto(serveur.adresse);
  await entrerCommeProprietaire(page);
  return page;
}

function fiche(id: string, version: number, statut: string): Record<string, unknown> {
  return {
    id,
    titre_spectacle: `Pièce ${id}`,
    statut,
    cree_le: '2026-12-01T10:00:00.000Z',
    modifie_le: '2026-12-01T10:00:00.000Z',
    version_enregistrement: version,
    op_uuid: `op-${id}-${version}-${statut}`,
    est_exemple: false,
    est_formation: false,
  };
}

// Straight into IndexedDB, as another installation's earlier writes would be.
async function poser(page: Page, fiches: Record<string, unknown>[]): Promise<void> {
  await page.evaluate(
    ({ base, table, fiches }) =>
      new Promise<void>((resolve, reject) => {
        const ouverture = indexedDB.open(base);
        ouverture.onsuccess = () => {
          const transaction = ouverture.result.transaction(table, 'readwrite');
          for (const f of fiches) transaction.objectStore(table).put(f);
          transaction.oncomplete = () => {
            ouverture.result.close();
            resolve();
          };
          transaction.onerror = () => {
            reject(new Error(String(transaction.error)));
          };
        };
      }),
    { base: BASE_APPLICATION, table: TABLE, fiches },
  );
}

async function fiches(page: Page): Promise<Record<string, unknown>[]> {
  return (await page.evaluate(lireBaseDansLaPage, { base: BASE_APPLICATION, table: TABLE })).fiches;
}

async function allerAuxParametres(page: Page): Promise<void> {
  await page.getByRole('button', { name: 'Paramètres', exact: true }).click();
  await expect.poll(() => page.getAttribute('.korvel-application', 'data-ecran')).toBe('parametres');
}

// Sync packages are the team screen's, through the menu the width offers.
async function allerALEquipe(page: Page): Promise<void> {
  if ((page.viewportSize()?.width ?? 1280) < 640) {
    await page.getByRole('button', { name: 'Modules', exact: true }).click();
    await page.locator('.korvel-tiroir [data-cle="equipe"]').click();
  } else {
    await page.locator('.korvel-barre-laterale [data-cle="equipe"]').click();
  }
  await expect.poll(() => page.getAttribute('.korvel-application', 'data-ecran')).toBe('equipe');
}

const message = (page: Page) =>
  page.locator(':is(.korvel-ecran-reglages, .korvel-ecran-equipe) .korvel-ligne-message-texte').textContent();

async function telecharger(
  page: Page,
  bouton: () => Promise<void>,
): Promise<{ nom: string; texte: string; chemin: string }> {
  const [telechargement] = await Promise.all([page.waitForEvent('download'), bouton()]);
  const chemin = await telechargement.path();
  return { nom: telechargement.suggestedFilename(), texte: await readFile(chemin, 'utf8'), chemin };
}

describe('paquets et sauvegardes dans Chromium', () => {
  it('échange un paquet entre deux profils et résout un conflit dans chaque sens', async () => {
    const [emetteur, recepteur] = await Promise.all([nouveauProfil(390), nouveauProfil()]);
    await poser(emetteur, [
      fiche('neuve', 1, 'En création'),
      fiche('disputee-a', 2, 'Créée'),
      fiche('disputee-b', 2, 'Créée'),
    ]);
    await poser(recepteur, [fiche('disputee-a', 2, 'En création'), fiche('disputee-b', 2, 'En création')]);

    await allerALEquipe(emetteur);
    const paquet = await telecharger(emetteur, () =>
      emetteur.getByRole('button', { name: 'Exporter paquet sync (.json)' }).click(),
    );
    expect(paquet.nom).toMatch(/^sync-the-\d+\.json$/);
    await expect
      .poll(() => message(emetteur))
      .toMatch(/^Paquet de synchronisation exporté \(incluant 0 suppression\(s\)\)\. /);

    await garderCapture('paquets-equipe-390', await emetteur.screenshot({ fullPage: true }));
    await allerALEquipe(recepteur);
    await recepteur.locator('input[aria-label="Paquet de synchronisation à importer"]').setInputFiles({
      name: paquet.nom,
      mimeType: 'application/json',
      buffer: Buffer.from(paquet.texte),
    });
    await expect
      .poll(() => message(recepteur))
      .toBe('Synchronisation : 1 ajouté(s), 0 mis à jour, 0 supprimé(s), 2 conflit(s) à arbitrer.');

    const fenetre = recepteur.getByRole('alertdialog', { name: 'Résolution de conflit de synchronisation' });
    await expect.poll(() => fenetre.getByRole('heading').textContent()).toBe('Conflit de synchronisation (2 restants)');
    await expect.poll(() => fenetre.locator('.korvel-conflit-difference th').allTextContents()).toEqual(['Statut']);
    await garderCapture('conflit-1280', await recepteur.screenshot({ fullPage: true }));
    // On a phone the window is taller than the screen and its buttons are at the bottom: the next
    // conflict still opens at its top, its title and record line in sight.
    await recepteur.setViewportSize({ width: 360, height: 640 });
    // The person scrolls down to the buttons, as the window is taller than the phone.
    await fenetre.evaluate((boite) => {
      boite.scrollTop = boite.scrollHeight;
    });
    await fenetre.getByRole('button', { name: 'Garder ma version locale' }).click();
    await expect.poll(() => fenetre.getByRole('heading').textContent()).toBe('Conflit de synchronisation (1 restant)');
    expect(await fenetre.evaluate((boite) => boite.scrollHeight > boite.clientHeight)).toBe(true);
    expect(await fenetre.evaluate((boite) => boite.scrollTop)).toBe(0);
    expect((await fenetre.getByRole('heading').boundingBox())?.y ?? -1).toBeGreaterThanOrEqual(0);
    await garderCapture('conflit-suivant-360', await recepteur.screenshot());
    await fenetre.getByRole('button', { name: 'Prendre la version distante' }).click();
    await expect.poll(() => fenetre.count()).toBe(0);
    await expect
      .poll(() =>
        recepteur.locator('.korvel-contenu > .korvel-ligne-message .korvel-ligne-message-texte').textContent(),
      )
      .toBe('Conflit résolu sur disputee-b (version distante appliquée).');

    const stockees = new Map((await fiches(recepteur)).map((f) => [f['id'], f]));
    expect(stockees.get('neuve')).toEqual(fiche('neuve', 1, 'En création'));
    expect(stockees.get('disputee-a')).toMatchObject({ statut: 'En création', version_enregistrement: 3 });
    expect(stockees.get('disputee-b')).toMatchObject({ statut: 'Créée', version_enregistrement: 3 });
    const journal = (await recepteur.evaluate(lireBaseDansLaPage, { base: BASE_APPLICATION, table: TABLE })).journal;
    expect(journal.slice(-2).map((e) => [e.action, e.details])).toEqual([
      ['CONFLIT_RESOLU_LOCAL', 'version=3'],
      ['CONFLIT_RESOLU_DISTANT', 'version=3'],
    ]);
  });

  it('sauvegarde puis restaure sur un profil neuf ; une mauvaise phrase ne change rien', async () => {
    const source = await nouveauProfil();
    await poser(source, [fiche('p1', 4, 'Créée'), fiche('p2', 1, 'En création')]);
    await allerAuxParametres(source);
    await source.getByRole('button', { name: 'Exporter sauvegarde AES-256-GCM' }).click();
    const dialogue = source.getByRole('alertdialog', { name: 'Sauvegarde chiffrée AES-256-GCM' });
    await dialogue.getByLabel('Phrase secrète *').fill('court');
    await dialogue.getByRole('button', { name: 'Chiffrer et enregistrer' }).click();
    await expect
      .poll(() => dialogue.getByRole('alert').textContent())
      .toBe('La phrase secrète doit contenir au moins 6 caractères.');
    await dialogue.getByLabel('Phrase secrète *').fill(PHRASE);
    await garderCapture('sauvegarde-dialogue-1280', await source.screenshot());
    const sauvegarde = await telecharger(source, () =>
      dialogue.getByRole('button', { name: 'Chiffrer et enregistrer' }).click(),
    );
    expect(sauvegarde.nom).toMatch(/^the-sauvegarde-\d+\.korvel\.json$/);
    await expect.poll(() => message(source)).toMatch(/^Sauvegarde chiffrée AES-256-GCM créée\. /);
    // The downloaded file, read by an independent reader: Python's own JSON writes it again byte
    // for byte, and its decryption holds both records.
    expect(temoinSauvegarde('reecrire', sauvegarde.chemin)).toBe(sauvegarde.texte);
    const clair = temoinSauvegarde('dechiffrer', sauvegarde.chemin, PHRASE);
    const contenu = JSON.parse(clair) as Record<string, { id: string }[]>;
    expect(contenu[TABLE]?.map((f) => f.id)).toEqual(['p1', 'p2']);

    const neuf = await nouveauProfil();
    await poser(neuf, [fiche('a-remplacer', 1, 'Créée')]);
    await allerAuxParametres(neuf);
    const choisir = () =>
      neuf.locator('input[aria-label="Fichier de sauvegarde à restaurer"]').setInputFiles({
        name: sauvegarde.nom,
        mimeType: 'application/json',
        buffer: Buffer.from(sauvegarde.texte),
      });
    await choisir();
    const restauration = neuf.getByRole('alertdialog', { name: 'Sauvegarde chiffrée AES-256-GCM' });
    await restauration.getByLabel('Phrase secrète *').fill('mauvaise phrase');
    await restauration.getByRole('button', { name: 'Déchiffrer et restaurer' }).click();
    await expect
      .poll(() => restauration.getByRole('alert').textContent(), { timeout: 20_000 })
      .toBe('Phrase secrète incorrecte ou fichier de sauvegarde invalide.');
    expect((await fiches(neuf)).map((f) => f['id'])).toEqual(['a-remplacer']);

    await restauration.getByLabel('Phrase secrète *').fill(PHRASE);
    await restauration.getByRole('button', { name: 'Déchiffrer et restaurer' }).click();
    await expect.poll(() => message(neuf), { timeout: 20_000 }).toBe('Sauvegarde restaurée : 5 module(s), 2 fiche(s).');
    expect(await fiches(neuf)).toEqual(await fiches(source));
  });
});
