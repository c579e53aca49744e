// Test-only: the audit log screen as the owner opens it, holding one settings entry and shown,
// its print answered by the test.
import { render, screen } from '@testing-library/preact';
import { vi } from 'vitest';
import { journaliser } from '../../core/journal/journaliser';
import { structureParDefaut } from '../../core/parametres/structure';
import { EcranJournal, type ProprietesEcranJournal } from './EcranJournal';

export async function monterJournalUneEntree(
  imprimerDocument: NonNullable<ProprietesEcranJournal['imprimerDocument']>,
): Promise<void> {
  await journaliser('proprietaire', 'MAJ_PARAMETRES', 'structure', 'Troupe');
  render(
    <EcranJournal
      role="proprietaire"
      structure={structureParDefaut}
      ouvrirDocument={vi.fn()}
      imprimerDocument={imprimerDocument}
    />,
  );
  await screen.findByText('MAJ_PARAMETRES');
}
