import { describe, expect, it } from 'vitest';
import type { EntreeCorbeille } from '../../core/donnees/corbeille';
import type { Enregistrement, IdEnregistrement } from '../../core/donnees/types';
import type { NomTableModule } from '../../core/modules/types';
import { sectionsCorbeille } from './sections-corbeille';

const entree = (table: string, id: string, valeurs: Record<string, unknown>): EntreeCorbeille => ({
  cle: `${table}|${id}`,
  table: table as NomTableModule,
  id: id as IdEnregistrement,
  enregistrement: { id, ...valeurs } as unknown as Enregistrement,
  supprime_le: new Date(2026, 11, 14, 9, 5).toISOString(),
  supprime_par: 'bruno',
});

describe('la corbeille listée par module', () => {
  it('suit l’ordre des modules, nomme chaque fiche par ses premières colonnes, dit qui et quand', () => {
    const sections = sectionsCorbeille([
      entree('tresorerie_scenarel', 't1', { code_contrat: 'C-07' }),
      entree('creations_pieces_theatre', 'p1', { code_piece: 'P-001', titre_spectacle: 'Le Griot' }),
      entree('creations_pieces_theatre', 'p2', {}),
    ]);
    expect(sections.map((s) => [s.table, s.lignes.map((l) => l.nom)])).toEqual([
      ['creations_pieces_theatre', ['P-001 — Le Griot', 'p2']],
      ['tresorerie_scenarel', ['C-07']],
    ]);
    expect(sections[0]?.lignes[0]?.suppression).toBe('Supprimée le 14/12/2026 à 09:05 par bruno');
  });
});
