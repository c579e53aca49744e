import { describe, expect, it } from 'vitest';
import { libelleRole, permissions } from './roles';

describe('permissions', () => {
  it.each([
    ['proprietaire', 'Propriétaire', [true, true, true, true, true]],
    ['gestionnaire', 'Gestionnaire', [true, true, false, false, true]],
    ['operateur', 'Opérateur', [true, false, false, false, false]],
    ['lecteur', 'Lecteur', [false, false, false, false, false]],
  ] as const)('%s', (role, libelle, attendu) => {
    const p = permissions(role);
    expect([p.peutEcrire, p.peutSupprimer, p.peutGererEquipe, p.peutGererParametres, p.peutVoirAudit]).toEqual(attendu);
    expect(libelleRole(role)).toBe(libelle);
  });

  it.each([undefined, null, '', 'Proprietaire', 'admin', 'toString', '__proto__', 42])(
    'un rôle inconnu (%s) ne donne que la lecture',
    (role) => {
      expect(permissions(role)).toEqual(permissions('lecteur'));
      expect(libelleRole(role)).toBe('Lecteur');
    },
  );
});
