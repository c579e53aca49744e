// @vitest-environment happy-dom
import { act, cleanup, fireEvent, render, screen } from '@testing-library/preact';
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { DefinitionDocument } from '../../documents/definition';
import { VisionneuseA4 } from './VisionneuseA4';

const DOCUMENT: DefinitionDocument = {
  titre: 'État des contrats',
  structure: { nomOrganisme: 'Troupe' },
  dateDocument: '14/12/2026',
  entetes: ['Réf.'],
  lignes: [['CT-001']],
};

afterEach(cleanup);

function monter() {
  const actions = {
    onImprimer: vi.fn(() => Promise.resolve()),
    onTelechargerPdf: vi.fn(() => Promise.resolve()),
    onOuvrirExterne: vi.fn(() => Promise.resolve()),
    onFermer: vi.fn(),
  };
  render(<VisionneuseA4 document={DOCUMENT} typeDocument="liste" {...actions} />);
  return actions;
}

describe('VisionneuseA4', () => {
  it('se ferme encore par Échap après « Ouvrir dans lecteur externe » : le focus revient au bouton « ⋯ »', async () => {
    const actions = monter();
    fireEvent.click(screen.getByRole('button', { name: 'Autres options PDF' }));
    const item = screen.getByRole('menuitem', { name: 'Ouvrir dans lecteur externe' });
    item.focus();
    await act(async () => {
      fireEvent.click(item);
      await Promise.resolve();
    });
    expect(actions.onOuvrirExterne).toHaveBeenCalledTimes(1);
    expect(document.activeElement).toBe(screen.getByRole('button', { name: 'Autres options PDF' }));
    fireEvent.keyDown(document.activeElement ?? document.body, { key: 'Escape' });
    expect(actions.onFermer).toHaveBeenCalledTimes(1);
  });

  it.each([
    ['Imprimer', 'onImprimer'],
    ['Enregistrer PDF', 'onTelechargerPdf'],
  ] as const)('« %s » ne part qu’une fois sur un double clic', (nom, action) => {
    const actions = monter();
    const bouton = screen.getByRole('button', { name: nom });
    fireEvent.click(bouton);
    fireEvent.click(bouton);
    expect(actions[action]).toHaveBeenCalledTimes(1);
  });
});
