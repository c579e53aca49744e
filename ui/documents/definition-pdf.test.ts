import { describe, expect, it } from 'vitest';
import type { DefinitionDocument, Orientation } from './definition';
import { definitionPdf, textePiedPdf } from './definition-pdf';
import { margesVerticales, taillePoliceTableau } from './tableau-pdf';

// A PNG of one pixel, enough for a data address the writer accepts.
const PIXEL =
  'data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==';

const base: DefinitionDocument = { titre: 'État', structure: { nomOrganisme: 'Troupe' }, dateDocument: '14/12/2026' };

// Every text the description holds, in reading order, to look for a phrase without caring where.
function textes(valeur: unknown): string[] {
  if (typeof valeur === 'string') return [valeur];
  if (Array.isArray(valeur)) return valeur.flatMap(textes);
  if (typeof valeur === 'object' && valeur !== null) return Object.values(valeur).flatMap(textes);
  return [];
}

describe('description PDF', () => {
  it.each([
    ['landscape', 9, 8],
    ['landscape', 8, 8],
    ['landscape', 7, 8.5],
    ['portrait', 6, 8.2],
    ['portrait', 5, 9],
  ] as const)('tableau %s à %i colonnes : %f pt', (orientation: Orientation, colonnes, taille) => {
    expect(taillePoliceTableau(orientation, colonnes)).toBe(taille);
  });

  it.each([
    ['bottom', 'compact', [3, 0]],
    ['top', 'compact', [0, 3]],
    ['middle', 'normal', [0, 0]],
    ['middle', 'confort', [4, 4]],
    ['bottom', 'confort', [8, 0]],
  ] as const)('cellule %s en densité %s', (v, pad, marges) => {
    expect(margesVerticales({ v, pad }, 'normal')).toEqual(marges);
  });

  it('page A4, marges, bande 399 + 140 pt en portrait, pied de page numéroté', () => {
    const description = definitionPdf(base);
    expect(description).toMatchObject({ pageSize: 'A4', pageOrientation: 'portrait', pageMargins: [28, 28, 28, 42] });
    expect(JSON.stringify(description.content)).toContain('"w":399');
    expect(JSON.stringify(description.content)).toContain('"w":140');
    expect(textePiedPdf(base, 2, 3)).toBe('A4 Portrait · Page 2 sur 3');
    expect(textePiedPdf({ ...base, orientation: 'landscape' }, 1, 1)).toBe('A4 Paysage · Page 1 sur 1');
    const paysage = JSON.stringify(definitionPdf({ ...base, orientation: 'landscape' }).content);
    expect(paysage).toContain('"w":582');
    expect(paysage).toContain('"w":204');
  });

  it.each([
    ['sans ville ni images', {}, ['Fait à ________, le 14/12/2026', 'Le Responsable', 'Signature et cachet']],
    ['signature demandée sans image', { apposerSignature: true }, ['Signature et cachet']],
    ['cachet seul', { apposerCachet: true, cachetDataUrl: PIXEL }, ['Signature importée']],
    [
      'signataire nommé',
      {
        villeSignature: 'Pointe-Noire',
        signataireTitre: 'M.',
        signataireNom: 'Mabiala',
        signataireFonction: 'Le Directeur',
      },
      ['Fait à Pointe-Noire, le 14/12/2026', 'Le Directeur', 'M. Mabiala'],
    ],
  ])('bloc de signature : %s', (_, structure, attendus) => {
    const description = definitionPdf({ ...base, signable: true, structure: { nomOrganisme: 'Troupe', ...structure } });
    const tous = textes(description.content);
    for (const attendu of attendus) expect(tous).toContain(attendu);
    expect(tous.includes('Signature importée')).toBe(attendus.includes('Signature importée'));
  });

  it('une image qui n’est pas une donnée embarquée n’est jamais confiée au moteur', () => {
    const description = definitionPdf({
      ...base,
      signable: true,
      structure: { nomOrganisme: 'T', afficherLogo: true, logoDataUrl: 'https://exemple.invalid/logo.png' },
    });
    expect(JSON.stringify(description.content)).not.toContain('exemple.invalid');
  });

  it('somme en lettres, paires par rangées, totaux en gras', () => {
    const description = definitionPdf({
      ...base,
      mentionSommeEnLettres: 'Quatre cent mille francs CFA',
      pairesFiche: [
        { libelle: 'A', valeur: '1' },
        { libelle: 'B', valeur: '2' },
        { libelle: 'C', valeur: '3', pleineLargeur: true },
      ],
      entetes: ['X', 'Y'],
      lignes: [['a', 'b']],
      ligneTotaux: ['TOTAL (1)', '5 FCFA'],
    });
    const tous = textes(description.content);
    expect(tous).toContain('Arrêté le présent document à la somme de : ');
    expect(tous).toContain('Quatre cent mille francs CFA.');
    expect(tous).toContain('TOTAL (1)');
    expect(tous.indexOf('A')).toBeLessThan(tous.indexOf('C'));
  });
});
