// CSV export and import on the module screen, in Chromium over a real IndexedDB: the exported
// file read back by Python's csv module, imports in both separators with quoted line breaks, and
// a double click that imports once.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { execFile } from 'node:child_process';
import { mkdtemp, readFile, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { promisify } from 'node:util';
import type { BrowserContext, Page } from 'playwright-core';
import { demarrerBanc, type Banc } from './outils/banc';
import { garderCapture, LARGEURS_ECRAN } from './outils/captures';
import { BASE_APPLICATION, lireBaseDansLaPage, premiereRuptureChaine } from './outils/lecture-base';
import { lancerChromiumPersistant } from './outils/navigateur';

const TABLE_PIECES = 'creations_pieces_theatre';
const TABLE_CAISSE = 'tresorerie_scenarel';
// Python's own reader, independent of ours: the file's cells as JSON.
const LECTEUR_PYTHON =
  'import csv, json, sys\nwith open(sys.argv[1], encoding="utf-8-sig", newline="") as f:\n    print(json.dumps(list(csv.reader(f, delimiter=";"))))';

let navigateur: { contexte: BrowserContext; fermer: () => Promise<void> };
let banc: Banc;
let page: Page;
let dossier: string;
const erreurs: string[] = [];

beforeAll(async () => {
  [navigateur, banc, dossier] = await Promise.all([
    lancerChromiumPersistant(),
    demarrerBanc(),
    mkdtemp(join(tmpdir(), 'korvel-csv-')),
  ]);
  page = await navigateur.contexte.newPage();
  page.on('pageerror', (erreur) => erreurs.push(erreur.message));
  await page.setViewportSize({ width: 1280, height: 900 });
});

afterAll(async () => {
  await navigateur.fermer();
  await banc.arreter();
  await rm(dossier, { recursive: true, force: true });
});

const message = () => page.locator('.korvel-ligne-message-texte').textContent();
const lireBase = (table: string) => page.evaluate(lireBaseDansLaPage, { base: BASE_APPLICATION, table });

async function ouvrir(idModule: string, lignes: number): Promise<void> {
  await page.goto(banc.adresseModule(idModule));
  await page
    .locator('tr[data-ligne]')
    .nth(lignes - 1)
    .waitFor();
}

async function importer(nom: string, texte: string | Buffer): Promise<void> {
  await page.locator('input[data-choix="csv"]').setInputFiles({
    name: nom,
    mimeType: 'text/csv',
    buffer: typeof texte === 'string' ? Buffer.from(texte, 'utf8') : texte,
  });
}

const verification = () => page.getByRole('alertdialog', { name: "Vérifier le fichier CSV avant l'import" });

describe('CSV du module', () => {
  it('exporte la liste : le module csv de Python relit les mêmes cellules, accents et montants compris', async () => {
    await ouvrir('module5', 3);
    const [telechargement] = await Promise.all([
      page.waitForEvent('download'),
      page.getByRole('button', { name: 'CSV', exact: true }).click(),
    ]);
    expect(telechargement.suggestedFilename()).toMatch(/^module5-\d{2}-\d{2}-\d{4}\.csv$/);
    await expect.poll(message).toMatch(/^3 ligne\(s\) CSV exportée\(s\)\. Fichier « module5-.*\.csv » téléchargé\.$/);
    const chemin = join(dossier, telechargement.suggestedFilename());
    await telechargement.saveAs(chemin);
    const octets = await readFile(chemin);
    expect([...octets.subarray(0, 3)]).toEqual([0xef, 0xbb, 0xbf]);
    expect(octets.subarray(-2).toString()).not.toBe('\r\n');

    const { stdout } = await promisify(execFile)('python3', ['-c', LECTEUR_PYTHON, chemin]);
    const [entete, ...lignes] = JSON.parse(stdout) as string[][];
    expect(entete?.slice(0, 3)).toEqual(['N° bordereau / cachet', 'Date opération', 'Diffuseur / Comédien / Tiers']);
    const { fiches } = await lireBase(TABLE_CAISSE);
    const colonne = (libelle: string) => entete?.indexOf(libelle) ?? -1;
    for (const fiche of fiches) {
      const ligne = lignes.find((l) => l[0] === fiche['code_contrat']);
      expect(ligne?.[colonne('Montant convenu')]).toBe(String(fiche['montant_attendu']));
      expect(ligne?.[colonne('Solde restant')]).toBe(String(fiche['reste_a_payer']));
      expect(ligne?.[colonne('Diffuseur / Comédien / Tiers')]).toBe(fiche['partenaire_artiste']);
      expect(ligne?.[colonne('Clé de répartition troupe & pièces')]).toBe(fiche['observations']);
    }
    expect(lignes.some((l) => /[éèàô]/.test(l.join('')))).toBe(true);
  });

  it('importe un fichier « ; » et un fichier « , » avec sauts de ligne entre guillemets : fiches et entrées de journal', async () => {
    await ouvrir('module1', 3);
    const avant = await lireBase(TABLE_PIECES);
    await importer(
      'pieces.csv',
      '\uFEFFTitre de la pièce;Durée (min);Budget production;Synopsis & distribution des rôles\r\n' +
        'Mâ Ngalé;75;1 250 000;"Acte I\r\nActe II ; « final »"\r\n\r\n' +
        '"Le ""Griot"" du fleuve";60;abc;Rôles : 5\r\n',
    );
    // "abc" in an amount is reported before anything is stored (rows counted without blank ones).
    await expect
      .poll(() => verification().textContent())
      .toContain('Ligne 3, « Budget production » : « abc ». Texte dans une colonne de nombres');
    await verification().getByRole('button', { name: 'Importer quand même' }).click();
    await expect.poll(message).toBe('2 ligne(s) importée(s) depuis le fichier CSV.');
    await importer('virgules.csv', 'code_piece,titre_spectacle,STATUT\n,"Pirogue,\nsur le fleuve",En tournée\n');
    await expect.poll(message).toBe('1 ligne(s) importée(s) depuis le fichier CSV.');
    await page.getByRole('row').filter({ hasText: 'Mâ Ngalé' }).waitFor();

    const { fiches, journal } = await lireBase(TABLE_PIECES);
    const titre = (t: string) => fiches.find((f) => f['titre_spectacle'] === t);
    expect(titre('Mâ Ngalé')).toMatchObject({
      duree_minutes: 75,
      budget_montage: 1250000,
      observations: 'Acte I\r\nActe II ; « final »',
      version_enregistrement: 1,
      est_exemple: false,
    });
    expect(titre('Le "Griot" du fleuve')).toMatchObject({ duree_minutes: 60, budget_montage: 0 });
    expect(titre('Pirogue,\nsur le fleuve')).toMatchObject({ statut: 'En tournée' });
    expect(titre('Pirogue,\nsur le fleuve')?.['code_piece']).toMatch(/^CAI-\d{4}-\d{4}$/);
    const nouvelles = journal.slice(avant.journal.length);
    expect(nouvelles.map((e) => e.action)).toEqual(['CREATION', 'CREATION', 'CREATION']);
    const ids = new Set(nouvelles.map((e) => e.cible));
    for (const t of ['Mâ Ngalé', 'Le "Griot" du fleuve', 'Pirogue,\nsur le fleuve']) {
      expect(ids.has(`${TABLE_PIECES}:${String(titre(t)?.['id'])}`)).toBe(true);
    }
    expect(premiereRuptureChaine(journal)).toBe(-1);
  });

  it('un export Excel en Windows-1252 se montre avec ses accents, et ne s’importe qu’avec l’accord', async () => {
    await ouvrir('module1', 3);
    const avant = await lireBase(TABLE_PIECES);
    const fichier = Buffer.from('Titre de la pièce;Statut\r\nThéâtre des Ancêtres;En répétition\r\n', 'latin1');
    await importer('excel.csv', fichier);
    await expect.poll(() => verification().locator('td').first().textContent()).toBe('Théâtre des Ancêtres');
    for (const largeur of [360, 1280]) {
      await page.setViewportSize({ width: largeur, height: 800 });
      await garderCapture(`csv-windows-1252-${String(largeur)}`, await page.screenshot());
    }
    await page.setViewportSize({ width: 1280, height: 900 });
    await verification().getByRole('button', { name: 'Annuler' }).click();
    await expect.poll(message).toBe('Import CSV annulé : aucune ligne importée.');
    expect((await lireBase(TABLE_PIECES)).fiches).toHaveLength(avant.fiches.length);

    await importer('excel.csv', fichier);
    await verification().getByRole('button', { name: 'Importer quand même' }).click();
    await expect.poll(message).toBe('1 ligne(s) importée(s) depuis le fichier CSV.');
    const { fiches, journal } = await lireBase(TABLE_PIECES);
    expect(fiches.find((f) => f['titre_spectacle'] === 'Théâtre des Ancêtres')).toMatchObject({
      statut: 'En répétition',
    });
    expect(premiereRuptureChaine(journal)).toBe(-1);
  });

  it('« Annuler cet import » retire exactement les fiches importées, en une entrée de journal, chaîne intacte', async () => {
    await ouvrir('module1', 3);
    const avant = await lireBase(TABLE_PIECES);
    await importer('deux.csv', 'Titre de la pièce;Statut\nPremière reprise;En tournée\nSeconde reprise;En tournée\n');
    await expect.poll(message).toBe('2 ligne(s) importée(s) depuis le fichier CSV.');
    await page.getByRole('button', { name: 'Annuler cet import' }).dblclick();
    await expect.poll(message).toBe('Import annulé : 2 fiche(s) importée(s) retirée(s).');
    expect(await page.getByRole('button', { name: 'Annuler cet import' }).count()).toBe(0);
    const apres = await lireBase(TABLE_PIECES);
    expect(apres.fiches.map((f) => f['id']).sort()).toEqual(avant.fiches.map((f) => f['id']).sort());
    const nouvelles = apres.journal.slice(avant.journal.length);
    expect(nouvelles.map((e) => [e.action, e.details])).toEqual([
      ['CREATION', expect.any(String)],
      ['CREATION', expect.any(String)],
      ['SUPPRESSION_GROUPEE', 'nb=2'],
    ]);
    expect(premiereRuptureChaine(apres.journal)).toBe(-1);
  });

  it('un double clic sur « Importer CSV » n’importe qu’une fois', async () => {
    await ouvrir('module2', 3);
    const avant = (await lireBase('repetitions_troupe_theatre')).fiches.length;
    const lignes = Array.from({ length: 40 }, (_, i) => `Séance ${String(i)}`);
    const contenu = Buffer.from(['Spectacle répété', ...lignes].join('\r\n'), 'utf8');
    page.on('filechooser', (choix) => {
      void choix.setFiles({ name: 'seances.csv', mimeType: 'text/csv', buffer: contenu });
    });
    await page.getByRole('button', { name: 'Importer CSV' }).dblclick();
    await expect.poll(message, { timeout: 30_000 }).toBe('40 ligne(s) importée(s) depuis le fichier CSV.');
    expect(await page.getByRole('button', { name: 'Importer CSV' }).isEnabled()).toBe(true);
    expect((await lireBase('repetitions_troupe_theatre')).fiches.length).toBe(avant + 40);
    page.removeAllListeners('filechooser');
  });

  it('montre les outils CSV à chaque largeur, sans erreur de page', async () => {
    await ouvrir('module1', 3);
    for (const largeur of LARGEURS_ECRAN) {
      await page.setViewportSize({ width: largeur, height: 900 });
      if (largeur < 640) await page.getByRole('button', { name: 'Outils ▾' }).click();
      await page.getByRole('button', { name: 'Importer CSV' }).waitFor();
      await garderCapture(`csv-module-${String(largeur)}`, await page.screenshot());
      if (largeur < 640) await page.getByRole('button', { name: 'Outils ▴' }).click();
    }
    expect(erreurs).toEqual([]);
  });
});
