// Long unbroken words (an e-mail address, an address on the web) in a list: the printed page keeps
// every column on the sheet with its heads readable, as Chromium prints it and poppler reads it.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { mkdtemp, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import type { Browser } from 'playwright-core';
import { lancerChromium } from './outils/navigateur';
import { lirePdf } from './outils/pdf';
import { pagePourImpression } from '../documents/page-impression';
import type { DefinitionDocument, Orientation } from '../documents/definition';

let navigateur: Browser;
let dossier: string;

beforeAll(async () => {
  navigateur = await lancerChromium();
  dossier = await mkdtemp(join(tmpdir(), 'korvel-mots-longs-'));
});

afterAll(async () => {
  await navigateur.close();
  await rm(dossier, { recursive: true, force: true });
});

const ENTETES = [
  'Réf. contrat',
  'Durée',
  'Diffuseur / Comédien / Tiers',
  'Montant attendu',
  'Montant versé',
  'Solde restant',
];

async function imprimer(document: DefinitionDocument, nom: string): Promise<string> {
  const page = await navigateur.newPage();
  await page.setContent(pagePourImpression(document));
  const chemin = join(dossier, nom);
  await writeFile(chemin, await page.pdf({ preferCSSPageSize: true, printBackground: true }));
  await page.close();
  // Text outside the sheet is not in the PDF's page: what pdftotext finds is what the paper shows.
  return (await lirePdf(chemin)).textes.join('\n');
}

describe('page imprimée et mots longs', () => {
  it.each<[Orientation, string]>([
    ['portrait', 'festivalruvuvu@gmail.com'],
    ['landscape', 'https://www.festival-des-arts-du-spectacle-de-pointe-noire.example/programme-complet'],
  ])('%s, %s : chaque tête entière, la dernière colonne et son total', async (orientation, mot) => {
    const texte = await imprimer(
      {
        titre: 'État des contrats',
        structure: { nomOrganisme: 'Troupe' },
        dateDocument: '14/12/2026',
        orientation,
        entetes: ENTETES,
        lignes: [['CT-001', '2 h', mot, '400 000 FCFA', '100 000 FCFA', '300 000 FCFA']],
        ligneTotaux: ['TOTAL (1)', '', '', '400 000 FCFA', '100 000 FCFA', '777 000 FCFA'],
      },
      `liste-${orientation}.pdf`,
    );
    // Whole words: a head crushed to a letter a line would not be found.
    for (const mot of ['contrat', 'Durée', 'Diffuseur', 'Comédien', 'attendu', 'versé', 'Solde', 'restant']) {
      expect(texte).toMatch(new RegExp(`(^|\\s)${mot}(\\s|$)`, 'u'));
    }
    expect(texte).toContain('777 000 FCFA');
  });
});
