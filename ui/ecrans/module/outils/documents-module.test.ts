import { describe, expect, it, vi } from 'vitest';
import { definitionCreations } from '../../../core/modules/creations';
import type { SuiviPdf } from '../../../documents/pdf-en-fond';
import type { ControleurEcran } from '../controleur-ecran';
import { actionsDocuments } from './documents-module';

// A long list printed from its PDF, as the worker would tell it: its start, one page, its end.
vi.mock('../../../documents/actions-module', () => ({
  imprimerDocumentModule: (_demande: unknown, suivi: SuiviPdf) => {
    suivi.surDebut?.();
    suivi.surProgression?.({ page: 1, pages: 3 });
    return Promise.resolve({ ok: true, message: 'Impression envoyée.' });
  },
}));

describe('impression directe d’une longue liste', () => {
  it('dit sa progression dans la ligne de la liste, puis son issue', async () => {
    const messages: string[] = [];
    const controleur = {
      entrees: () => ({ config: definitionCreations, devise: 'FCFA', structure: undefined, ouvrirDocument: undefined }),
      etat: () => ({ preferencesAlignement: undefined }),
      montrerMessage: (message: string) => messages.push(message),
    } as unknown as ControleurEcran;
    await actionsDocuments(controleur).imprimer([], 'État', 'liste');
    expect(messages).toEqual(['Mise en page du PDF…', 'Page 1 sur 3', 'Impression envoyée.']);
  });
});
