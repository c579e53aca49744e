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
    ['un id inconnu est ajouté', fiche({ id: 'c2' }), 'ajoutes'],
    ['une version plus haute remplace', fiche({ version_enregistrement: 4, statut: 'Créée' }), 'remplaces'],
    ['la même version avec un autre statut est un conflit', fiche({ statut: 'Créée' }), 'conflits'],
    ['un champ présent d’un seul côté est un conflit', fiche({ note: 'x' }), 'conflits'],
    [
      'la même version ne différant que par modifie_le et op_uuid est ignorée',
      fiche({ modifie_le: '2027-01-01T00:00:00.000Z', op_uuid: 'autre' }),
      'rien',
    ],
    ['une version plus basse est ignorée', fiche({ version_enregistrement: 2, statut: 'Créée' }), 'rien'],
    ['une version absente perd face à une version locale', { ...sansVersion(), statut: 'Créée' }, 'rien'],
    ['une fiche sans id texte est sautée', fiche({ id: 42 }), 'rien'],
    ['un id vide est sauté', fiche({ id: '' }), 'rien'],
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

  it('garde l’ordre reçu et ignore les entrées qui ne sont pas des objets', () => {
    const resultat = fusionner([], [fiche({ id: 'b' }), null, 'texte', fiche({ id: 'a' })], TABLE);
    expect(resultat.ajoutes.map((r) => r.id)).toEqual(['b', 'a']);
  });
});
