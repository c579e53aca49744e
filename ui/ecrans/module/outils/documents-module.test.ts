import { describe, expect, it, vi } from 'vitest';
import { definitionCreations } from '../../../core/modules/creations';
import { impressionsSuivies } from '../../../documents/impressions-suivies';
import type { SuiviPdf } from '../../../documents/pdf-en-fond';
import type { ControleurEcran } from '../controleur-ecran';
import { actionsDocuments } from './documents-module';

// A long list printed from its PDF, as the worker would tell it: its start, one page, its end;
// what the shell shows of it meanwhile is kept.
const vues = vi.hoisted(() => ({ pendant: [] as unknown[] }));
vi.mock('../../../documents/actions-module', () => ({
  imprimerDocumentModule: (_demande: unknown, suivi: SuiviPdf) => {
    suivi.surDebut?.();
    suivi.surProgression?.({ page: 1, pages: 3 });
    vues.pendant.push(...impressionsSuivies());
    return Promise.resolve({ ok: true, message: 'Impression envoyée.' });
  },
}));

describe('impression directe d’une longue liste', () => {
  it('laisse sa progression à la coquille, et son issue seule à la ligne de la liste', async () => {
    const messages: string[] = [];
    const controleur = {
      entrees: () => ({ config: definitionCreations, devise: 'FCFA', structure: undefined, ouvrirDocument: undefined }),
      etat: () => ({ preferencesAlignement: undefined }),
      montrerMessage: (message: string) => messages.push(message),
    } as unknown as ControleurEcran;
    await actionsDocuments(controleur).imprimer([], 'État', 'liste');
    expect(vues.pendant).toEqual([expect.objectContaining({ titre: 'État', progression: { page: 1, pages: 3 } })]);
    expect(impressionsSuivies()).toEqual([]);
    expect(messages).toEqual(['Impression envoyée.']);
  });
});
