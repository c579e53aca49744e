import 'fake-indexeddb/auto';
import { describe, expect, it } from 'vitest';
import { creerAppareilLocal, baseIndexedDb, DROITS_PRINCIPAL } from '../../core/appareil/appareil-local';
import { baseLocale } from '../../core/donnees/base-locale';
import { baseNeuveAChaqueEssai } from '../../core/donnees/base-neuve-essai';
import { TABLE_MEMBRES } from '../../core/donnees/tables-donnees';
import { moduleParId } from '../../core/modules/liste-modules';
import { TAMPON_DEPLACEMENT_DEFAUT_MINUTES } from '../../core/parametres/structure';
import type { SourceEnregistrements } from '../liste/chargement';
import { analyserSaison, messageConflitPersonne } from '../troupe/saison';
import { entreesAgenda } from './entrees';
import { chargerMoisAgenda, chargerTroupeAgenda, composerMois } from './mois-agenda';

baseNeuveAChaqueEssai();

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

// A troupe whose clashes fall on both sides of month ends: a call that ends after midnight on the
// last day of a month meets one of the next month's first day, an unavailability spans two months.
const AWA = { id: 'awa', nom: 'Awa', indisponibilites: [{ debut: '31/12/2026', fin: '02/01/2027' }] };
const seance = (id: string, date: string, lieu: string, debut: string, fin: string) => ({
  id,
  date_seance: date,
  piece_travaillee: 'Les Tambours',
  lieu_plateau: lieu,
  convocation: { heure_debut: debut, heure_fin: fin },
});
const TROUPE = {
  [table('module1')]: [{ id: 'p', titre_spectacle: 'Les Tambours', distribution: [{ membre_id: 'awa', nom: 'Awa' }] }],
  [TABLE_MEMBRES]: [AWA],
  [table('module2')]: [
    seance('nuit', '30/11/2026', 'Institut', '22:00', '01:00'),
    seance('aube', '01/12/2026', 'Mairie', '00:30', '02:00'),
    seance('soir', '12/12/2026', 'Institut', '18:00', '20:00'),
    seance('tard', '12/12/2026', 'Mairie', '20:30', '22:00'),
    seance('reveillon', '31/12/2026', 'Institut', '23:00', '02:00'),
    seance('an', '01/01/2027', 'Mairie', '01:00', '03:00'),
  ],
  [table('module3')]: [{ id: 'jeu', date_spectacle: '12/12/2026', spectacle_joue: 'Autre', lieu_diffusion: 'Théâtre' }],
};

describe('conflits de personnes d’un mois', () => {
  const lecteurs = [
    [
      'par les index de cet appareil',
      async (): Promise<SourceEnregistrements> => {
        const base = await baseLocale();
        for (const [nom, lignes] of Object.entries(TROUPE)) for (const ligne of lignes) await base.put(nom, ligne);
        return creerAppareilLocal({ poste: 'principal', formation: false, peut: DROITS_PRINCIPAL }, baseIndexedDb);
      },
    ],
    [
      'depuis les tables entières reçues',
      () => Promise.resolve({ lireTable: (nom: string) => Promise.resolve(TROUPE[nom] ?? []) }),
    ],
  ] as const;

  it.each(lecteurs)('marque chaque jour comme la saison entière le marque, %s', async (_nom, creer) => {
    const source = await creer();
    const saison = analyserSaison({
      pieces: TROUPE[table('module1')] ?? [],
      repetitions: TROUPE[table('module2')] ?? [],
      representations: TROUPE[table('module3')] ?? [],
      membres: TROUPE[TABLE_MEMBRES] ?? [],
      tamponMinutes: TAMPON_DEPLACEMENT_DEFAUT_MINUTES,
    });
    const troupe = chargerTroupeAgenda(source);
    for (const mois of [
      { annee: 2026, mois: 11 },
      { annee: 2026, mois: 12 },
      { annee: 2027, mois: 1 },
    ]) {
      const lu = await chargerMoisAgenda(source, mois, {
        devise: 'FCFA',
        tamponMinutes: TAMPON_DEPLACEMENT_DEFAUT_MINUTES,
        troupe,
      });
      const attendus = lu.jours.flatMap((jour) => {
        const messages = saison.conflits
          .filter((c) => c.iso === jour.iso)
          .map((c) => messageConflitPersonne(c, saison));
        return messages.length > 0 ? [[jour.iso, messages]] : [];
      });
      expect(lu.jours.filter((j) => j.personnes.length > 0).map((j) => [j.iso, j.personnes])).toEqual(attendus);
      // The day before was read for its calls only: its own clashes would miss the day before it.
      expect(lu.saison.conflits.filter((c) => !lu.jours.some((j) => j.iso === c.iso))).toEqual([]);
    }
    // Each month end meets the next month's first day, which the month of that day shows.
    expect(saison.conflits.map((c) => c.iso)).toEqual(
      expect.arrayContaining(['2026-12-01', '2026-12-12', '2026-12-31', '2027-01-01']),
    );
  });
});
