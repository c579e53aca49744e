import { describe, expect, it } from 'vitest';
import type { Enregistrement } from '../donnees/types';
import { fusionner } from './fusion';

const TABLE = 'creations_pieces_theatre';

function fiche(champs: Record<string, unknown>): Enregistrement {
  return {
    id: 'c1',
    cree_le: '2026-12-01T10:00:00.000Z',
    modifie_le: '2026-12-01T10:00:00.000Z',
    version_enregistrement: 3,
    op_uuid: 'op-local',
    est_exemple: false,
    est_formation: false,
    statut: 'En création',
    ...champs,
  } as unknown as Enregistrement;
}

function sansVersion(): Enregistrement {
  const reste: Partial<Enregistrement> = fiche({});
  delete reste.version_enregistrement;
  return reste as Enregistrement;
}

describe('fusionner', () => {
  const local = fiche({});
  it.each([
    ['an unknown id is added', fiche({ id: 'c2' }), 'ajoutes'],
    ['a higher version replaces', fiche({ version_enregistrement: 4, statut: 'Créée' }), 'remplaces'],
    ['the same version with another statut is a conflict', fiche({ statut: 'Créée' }), 'conflits'],
    ['a field present on one side only is a conflict', fiche({ note: 'x' }), 'conflits'],
    [
      'the same version differing only in modifie_le and op_uuid is ignored',
      fiche({ modifie_le: '2027-01-01T00:00:00.000Z', op_uuid: 'autre' }),
      'rien',
    ],
    ['a lower version is ignored', fiche({ version_enregistrement: 2, statut: 'Créée' }), 'rien'],
    ['a missing version loses to a local one', { ...sansVersion(), statut: 'Créée' }, 'rien'],
    ['a record without a text id is skipped', fiche({ id: 42 }), 'rien'],
    ['an empty id is skipped', fiche({ id: '' }), 'rien'],
  ] as const)('%s', (_, entrant, attendu) => {
    const resultat = fusionner([local], [entrant], TABLE);
    const ou = (['ajoutes', 'remplaces', 'conflits'] as const).filter((cle) => resultat[cle].length > 0);
    expect(ou).toEqual(attendu === 'rien' ? [] : [attendu]);
    if (attendu === 'conflits') {
      expect(resultat.conflits[0]).toEqual({ table: TABLE, id: 'c1', local, distant: entrant, source: 'paquet' });
    } else if (attendu !== 'rien') {
      expect(resultat[attendu][0]).toBe(entrant);
    }
  });

  it('keeps the received order and takes non-object entries as nothing', () => {
    const resultat = fusionner([], [fiche({ id: 'b' }), null, 'texte', fiche({ id: 'a' })], TABLE);
    expect(resultat.ajoutes.map((r) => r.id)).toEqual(['b', 'a']);
  });
});
