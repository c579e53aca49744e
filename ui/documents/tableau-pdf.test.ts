// A list table rendered by the real PDF writer and read back by poppler: every column stays on the
// page whatever the words its cells hold.
import { execFile } from 'node:child_process';
import { mkdtemp, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { promisify } from 'node:util';
import pdfMake from 'pdfmake';
import type { TDocumentDefinitions } from 'pdfmake/interfaces';
import { describe, expect, it } from 'vitest';
import type { DefinitionDocument, Orientation } from './definition';
import { definitionPdf, POLICE_DOCUMENTS } from './definition-pdf';
import { ficheVierge } from './composer-module';
import { definitionCreations } from '../core/modules/creations';
import { structureParDefaut } from '../core/parametres/structure';

const executer = promisify(execFile);
const POLICES = join(import.meta.dirname, '../node_modules/pdfmake/fonts/Roboto');

pdfMake.setFonts({
  [POLICE_DOCUMENTS]: {
    normal: join(POLICES, 'Roboto-Regular.ttf'),
    bold: join(POLICES, 'Roboto-Medium.ttf'),
    italics: join(POLICES, 'Roboto-Italic.ttf'),
    bolditalics: join(POLICES, 'Roboto-MediumItalic.ttf'),
  },
});

// Without -layout, pdftotext keeps only what lies inside the page's box; -bbox gives each word's place.
async function texteDuPdf(description: TDocumentDefinitions, options: readonly string[] = []): Promise<string> {
  const dossier = await mkdtemp(join(tmpdir(), 'korvel-tableau-'));
  try {
    const chemin = join(dossier, 'liste.pdf');
    await writeFile(chemin, await pdfMake.createPdf(description).getBuffer());
    return (await executer('pdftotext', [...options, chemin, '-'])).stdout;
  } finally {
    await rm(dossier, { recursive: true, force: true });
  }
}

const POINTS_PAR_MM = 72 / 25.4;
const BORD_PREMIERE_COLONNE_PT = 80;

const ENTETES = [
  'Réf. contrat',
  'Date',
  'Diffuseur / Comédien / Tiers',
  'Montant attendu',
  'Montant versé',
  'Solde restant',
];
const sansBlancs = (texte: string) => texte.replace(/[\s\u200b]+/gu, '');

describe('tableau du PDF et mots longs', () => {
  it.each<[string, Orientation, string]>([
    ['adresse électronique, portrait', 'portrait', 'festivalruvuvu@gmail.com'],
    [
      'adresse web, paysage',
      'landscape',
      'https://www.festival-des-arts-du-spectacle-de-pointe-noire.example/programme',
    ],
    ['mot sans fin, portrait', 'portrait', 'W'.repeat(90)],
  ])('%s : chaque tête et le total restent sur la page', async (_, orientation, mot) => {
    const document: DefinitionDocument = {
      titre: 'État des contrats',
      structure: { nomOrganisme: 'Troupe' },
      dateDocument: '14/12/2026',
      orientation,
      entetes: ENTETES,
      lignes: [
        ['CT-001', '01/12/2026', mot, '400 000 FCFA', '100 000 FCFA', '300 000 FCFA'],
        ['CT-002', '02/12/2026', 'Centre culturel', '200 000 FCFA', '0 FCFA', '200 000 FCFA'],
      ],
      ligneTotaux: ['TOTAL (2)', '', '', '600 000 FCFA', '100 000 FCFA', '500 000 FCFA'],
    };
    const texte = await texteDuPdf(definitionPdf(document));
    for (const tete of ['Réf.', 'Date', 'Diffuseur', 'attendu', 'versé', 'Solde', 'restant'])
      expect(texte).toContain(tete);
    expect(texte).toContain('500 000 FCFA');
    // The long word is all there, broken inside its own cell.
    expect(sansBlancs(texte)).toContain(sansBlancs(mot));
  });
});

describe('fiche vierge', () => {
  it.each<Orientation>(['portrait', 'landscape'])(
    '%s : des lignes d’au moins 8 mm, assez hautes pour écrire à la main, sur une page',
    async (orientation) => {
      const vierge = ficheVierge(definitionCreations, orientation, {
        structure: structureParDefaut,
        date: '14/12/2026',
      });
      const boites = await texteDuPdf(definitionPdf(vierge), ['-bbox']);
      // The row numbers in the first column, top to bottom.
      const hauts = [...boites.matchAll(/<word xMin="([\d.]+)" yMin="([\d.]+)"[^>]*>(\d+)<\/word>/gu)]
        .filter(([, x]) => Number(x) < BORD_PREMIERE_COLONNE_PT)
        .map(([, , y]) => Number(y));
      expect(hauts).toHaveLength(vierge.lignes?.length ?? 0);
      for (let i = 1; i < hauts.length; i += 1) {
        expect((hauts[i] ?? 0) - (hauts[i - 1] ?? 0)).toBeGreaterThanOrEqual(8 * POINTS_PAR_MM);
      }
      expect(boites.match(/<page /gu)).toHaveLength(1);
    },
  );
});
