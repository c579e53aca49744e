// Test-only: the settings screen as the owner opens it on a computer, a role or a watcher aside.
import { render } from '@testing-library/preact';
import { vi } from 'vitest';
import { structureParDefaut } from '../../core/parametres/structure';
import { EcranReglages, type ProprietesEcranReglages } from './EcranReglages';

export function monterReglages({
  role = 'proprietaire',
  surStructure = vi.fn(),
  orientations,
}: Partial<Pick<ProprietesEcranReglages, 'role' | 'surStructure' | 'orientations'>> = {}): void {
  render(
    <EcranReglages
      role={role}
      utilisateur="proprietaire"
      profilTelephone={false}
      structure={structureParDefaut}
      surStructure={surStructure}
      orientations={orientations}
    />,
  );
}
