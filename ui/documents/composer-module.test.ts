import { describe, expect, it } from 'vitest';
import { moduleParId } from '../core/modules/liste-modules';
import type { DefinitionModule } from '../core/modules/types';
import { alignerCellule, alignerColonne, changerDensite, preferencesParDefaut } from '../workspace/liste/alignement';
import { colonnesDocument, composerDocumentModule, ficheVierge } from './composer-module';
import type { StructureDocument } from './definition';

const structure: StructureDocument = { nomOrganisme: 'Troupe du Fleuve', villeSignature: 'Brazzaville' };
const contexte = { structure, date: '14/12/2026' };

function module(id: string): DefinitionModule {
  const trouve = moduleParId(id);
  if (!trouve) throw new Error(id);
  return trouve;
}

const contrat = {
  id: 'abcdef12-3456-4789-8abc-def012345678',
  code_contrat: 'CT-001',
  partenaire_artiste: 'Centre culturel',
  montant_attendu: 400000,
  montant_verse: 0,
  observations: '',
};

describe('document d’une fiche', () => {
  it.each([
    ['module5', contrat, 'Quatre cent mille francs CFA'],
    ['module5', { ...contrat, montant_verse: 150000 }, 'Cent cinquante mille francs CFA'],
    ['module5', { ...contrat, montant_attendu: 0, montant_verse: 0 }, undefined],
    ['module1', { id: 'x', code_piece: 'P-1', budget_montage: 250000 }, undefined],
  ])('%s : somme en lettres %#', (id, cible, mention) => {
    const definition = composerDocumentModule(module(id), [cible], 'Fiche', 'portrait', 'fiche', contexte);
    expect(definition.mentionSommeEnLettres).toBe(mention);
  });

  it('une paire par champ, montants et textes longs repérés, référence et titre du module', () => {
    const m = module('module5');
    const definition = composerDocumentModule(m, [contrat], 'Fiche', 'landscape', 'fiche', contexte);
    expect(definition.titre).toBe('Contrat ou cachet');
    expect(definition.sousTitre).toBe(`${m.nom} — Document officiel Paysage (A4 horizontal)`);
    expect(definition.reference).toBe('CT-001');
    expect(definition.entetes).toBeUndefined();
    expect(definition.signable).toBe(true);
    expect(definition.pairesFiche).toHaveLength(m.champs.length);
    const paire = (libelle: string) => definition.pairesFiche?.find((p) => p.libelle.startsWith(libelle));
    expect(paire('Montant convenu')).toMatchObject({ valeur: '400 000 FCFA', estMontant: true, pleineLargeur: false });
    expect(paire('Clé de répartition')).toMatchObject({ pleineLargeur: true, estMontant: false });
    const sansCode = composerDocumentModule(m, [{ ...contrat, code_contrat: ' ' }], 'F', 'portrait', 'fiche', contexte);
    expect(sansCode.reference).toBe('abcdef12');
  });
});

describe('distribution d’une pièce', () => {
  it('la fiche d’une pièce liste sa distribution, et rien sans distribution', () => {
    const piece = {
      id: 'p1',
      code_piece: 'P-1',
      titre_spectacle: 'Les Tambours',
      distribution: [
        { membre_id: 'awa', nom: 'Awa Mabiala', role: 'Mama Nzinga' },
        { membre_id: 'jean', nom: 'Jean Okemba', role: '' },
        { membre_id: 'awa', nom: 'Awa Mabiala', role: 'en double' },
      ],
    };
    const definition = composerDocumentModule(module('module1'), [piece], 'Fiche', 'portrait', 'fiche', contexte);
    expect(definition.sections).toEqual([
      { titre: 'Distribution', points: ['Awa Mabiala — Mama Nzinga', 'Jean Okemba'] },
    ]);
    const sans = composerDocumentModule(module('module1'), [{ id: 'p2' }], 'Fiche', 'portrait', 'fiche', contexte);
    expect(sans.sections).toBeUndefined();
  });
});

describe('document de liste', () => {
  const m1 = module('module1');
  const pieces = Array.from({ length: 40 }, (_, i) => ({
    id: `id-${i}`,
    code_piece: `P-${i + 1}`,
    titre_spectacle: `Pièce ${i + 1}`,
    budget_montage: i % 2 === 0 ? 1000 : 'pas un nombre',
  }));

  it('en paysage, les colonnes du module puis d’autres champs jusqu’à neuf, et la ligne de totaux', () => {
    const definition = composerDocumentModule(m1, pieces, 'État — Créations', 'landscape', 'liste', contexte);
    expect(colonnesDocument(m1, 'landscape')).toEqual([
      ...m1.colonnes,
      'date_creation',
      'auteur_dramaturge',
      'budget_montage',
    ]);
    expect(definition.entetes).toHaveLength(9);
    expect(definition.lignes).toHaveLength(40);
    expect(definition.ligneTotaux?.[0]).toBe('TOTAL (40)');
    expect(definition.ligneTotaux?.[8]).toBe('20 000 FCFA');
    expect(definition.ligneTotaux?.slice(1, 8).every((t) => t === '')).toBe(true);
    expect(definition.reference).toBeUndefined();
    expect(definition.titre).toBe('État — Créations');
  });

  it('en portrait, six colonnes et pas de totaux sans colonne de montant', () => {
    const definition = composerDocumentModule(m1, pieces, 'État', 'portrait', 'liste', contexte);
    expect(definition.entetes).toHaveLength(6);
    expect(definition.ligneTotaux).toBeUndefined();
  });

  it('une fiche demandée pour plusieurs enregistrements devient une liste ; une seule garde sa référence', () => {
    const plusieurs = composerDocumentModule(m1, pieces.slice(0, 2), 'Sél.', 'portrait', 'fiche', contexte);
    expect(plusieurs.pairesFiche).toBeUndefined();
    expect(plusieurs.lignes).toHaveLength(2);
    const une = composerDocumentModule(m1, pieces.slice(0, 1), 'Sél.', 'portrait', 'liste', contexte);
    expect(une.reference).toBe('P-1');
    const aucune = composerDocumentModule(m1, [], 'Vide', 'landscape', 'liste', contexte);
    expect(aucune.lignes).toEqual([]);
    expect(aucune.ligneTotaux).toBeUndefined();
  });

  it('reprend les alignements et la densité enregistrés pour la liste', () => {
    let preferences = alignerColonne(preferencesParDefaut(), 'code_piece', { h: 'center', v: 'bottom' });
    preferences = alignerCellule(preferences, 'id-1', 'titre_spectacle', { h: 'right', pad: 'confort' });
    preferences = changerDensite(preferences, 'compact');
    const definition = composerDocumentModule(m1, pieces.slice(0, 2), 'É', 'portrait', 'liste', {
      ...contexte,
      preferences,
    });
    expect(definition.alignements?.[0]).toBe('center');
    expect(definition.alignementsEntetes?.[0]).toEqual({ h: 'center', v: 'bottom', pad: 'compact' });
    expect(definition.alignementsCellules?.[1]?.[1]).toEqual({ h: 'right', v: 'middle', pad: 'confort' });
    expect(definition.alignementsCellules?.[0]?.[1]?.h).toBe('left');
    expect(definition.densiteTableau).toBe('compact');
  });
});

describe('fiche vierge', () => {
  it.each([
    ['portrait', 12, 5],
    ['landscape', 10, 8],
  ] as const)('%s : %i lignes numérotées, %i champs saisissables', (orientation, lignes, champs) => {
    const definition = ficheVierge(module('module1'), orientation, contexte);
    expect(definition.entetes).toHaveLength(champs + 3);
    expect(definition.lignes).toHaveLength(lignes);
    expect(definition.lignes?.[lignes - 1]).toEqual([String(lignes), ...Array<string>(champs).fill(''), '[ ]', '']);
    expect(definition.signable).toBe(false);
  });

  it('module1 en portrait : les têtes attendues', () => {
    const definition = composerDocumentModule(module('module1'), [], '', 'portrait', 'vierge', contexte);
    expect(definition.titre).toBe('Fiche de saisie vierge — Créations, Pièces & Distribution');
    expect(definition.entetes).toEqual([
      'Repère',
      'Réf. création',
      'Date première',
      'Titre de la pièce',
      'Auteur & Mise en scène',
      'Genre scénique',
      'Reporté',
      'Réf. app',
    ]);
  });
});
