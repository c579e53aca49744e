import { expect, it } from 'vitest';
import { moduleParId } from '../../core/modules/liste-modules';
import { entreesAgenda } from './entrees';
import { composerMois } from './mois-agenda';

const table = (id: string) => moduleParId(id)?.table ?? '';

it('compose un mois : ses jours dans l’ordre, leurs entrées par module, les conflits, rien des autres mois', () => {
  const entrees = entreesAgenda(
    {
      [table('module2')]: [
        { id: 'r1', date_seance: '12/12/2026', lieu_plateau: 'Institut', statut: 'Programmée' },
        { id: 'r2', date_seance: '01/01/2027', lieu_plateau: 'Mairie' },
        { id: 'r3', date_seance: '03/12/2026', lieu_plateau: 'Mairie' },
      ],
      [table('module3')]: [
        { id: 's1', date_spectacle: '12/12/2026', lieu_diffusion: 'MAIRIE' },
        { id: 's2', date_spectacle: '03/12/2026', lieu_diffusion: 'mairie', statut: 'reportee' },
      ],
      [table('module5')]: [{ id: 'p1', date_operation: '03/12/2026', partenaire_artiste: 'Régie', reste_a_payer: 5 }],
    },
    'FCFA',
  );
  const mois = composerMois({ annee: 2026, mois: 12 }, entrees);
  expect(mois.jours).toHaveLength(31);
  expect(mois.jours.filter((j) => j.entrees.length > 0).map((j) => [j.iso, j.entrees.map((e) => e.id)])).toEqual([
    ['2026-12-03', ['r3', 's2', 'p1']],
    ['2026-12-12', ['r1', 's1']],
  ]);
  expect(mois.entrees.map((e) => e.id)).toEqual(['r3', 's2', 'p1', 'r1', 's1']);
  expect([...mois.conflits]).toEqual(['2026-12-12']);
  expect(mois.jours[11]?.conflit).toBe(true);
});
