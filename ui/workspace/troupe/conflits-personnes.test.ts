import { describe, expect, it } from 'vitest';
import {
  conflitsPersonnes,
  type Appel,
  type GenreConflitPersonne,
  type PeriodeIndisponible,
} from './conflits-personnes';
import { convoques, CONVOCATION_VIDE, minutesDe, piecesParTitre } from './convocations';

// "2027-03-10 Théâtre 18:00-21:00" (times optional), called: the members listed.
function appel(id: string, quand: string, membres: readonly string[] = ['awa'], autres: Partial<Appel> = {}): Appel {
  const [iso = '', lieu = '', heures = ''] = quand.split(' | ');
  const [debut = '', fin = ''] = heures.split('-');
  return {
    id,
    genre: 'repetition',
    iso,
    lieu,
    titre: id,
    reportee: false,
    debut: minutesDe(debut),
    fin: minutesDe(fin),
    membres,
    ...autres,
  };
}

const awaIndisponible = (debut: string, fin: string): PeriodeIndisponible => ({ membre_id: 'awa', debut, fin });

type Trouve = readonly [GenreConflitPersonne, string, string | undefined];

const cas: readonly {
  readonly cas: string;
  readonly appels: readonly Appel[];
  readonly periodes?: readonly PeriodeIndisponible[];
  readonly tampon?: number;
  readonly attendu: readonly Trouve[];
}[] = [
  {
    cas: 'one place, touching intervals',
    appels: [appel('a', '2027-03-10 | Théâtre | 18:00-21:00'), appel('b', '2027-03-10 | Théâtre | 21:00-22:00')],
    attendu: [],
  },
  {
    cas: 'one place, overlapping intervals',
    appels: [appel('a', '2027-03-10 | Théâtre | 18:00-21:00'), appel('b', '2027-03-10 | Théâtre | 20:30-22:00')],
    attendu: [['simultane', 'b', 'a']],
  },
  {
    cas: 'two places closer than the travel buffer',
    appels: [appel('a', '2027-03-10 | Théâtre | 18:00-21:00'), appel('b', '2027-03-10 | Marché | 21:30-23:00')],
    attendu: [['deux_lieux', 'b', 'a']],
  },
  {
    cas: 'two places exactly one buffer apart',
    appels: [appel('a', '2027-03-10 | Théâtre | 18:00-21:00'), appel('b', '2027-03-10 | Marché | 22:00-23:00')],
    attendu: [],
  },
  {
    cas: 'two places touching, with no buffer set',
    appels: [appel('a', '2027-03-10 | Théâtre | 18:00-21:00'), appel('b', '2027-03-10 | Marché | 21:00-22:00')],
    tampon: 0,
    attendu: [],
  },
  {
    cas: 'a night call running past midnight into the next morning elsewhere',
    appels: [appel('a', '2027-03-10 | Théâtre | 22:00-01:00'), appel('b', '2027-03-11 | Marché | 00:30-02:00')],
    attendu: [['deux_lieux', 'b', 'a']],
  },
  {
    cas: 'a call ending at midnight and one far enough into the next day',
    appels: [appel('a', '2027-03-10 | Théâtre | 22:00-00:00'), appel('b', '2027-03-11 | Marché | 01:00-02:00')],
    attendu: [],
  },
  {
    cas: 'times to be confirmed, two places on one day',
    appels: [appel('a', '2027-03-10 | Théâtre'), appel('b', '2027-03-10 | Marché | 10:00-12:00')],
    attendu: [['deux_lieux', 'b', 'a']],
  },
  {
    cas: 'times to be confirmed, one place written with other accents and case',
    appels: [appel('a', '2027-03-10 | Institut Français'), appel('b', '2027-03-10 | INSTITUT FRANCAIS ')],
    attendu: [],
  },
  {
    cas: 'two places on two days',
    appels: [appel('a', '2027-03-10 | Théâtre'), appel('b', '2027-03-11 | Marché')],
    attendu: [],
  },
  {
    cas: 'a postponed session never clashes',
    appels: [
      appel('a', '2027-03-10 | Théâtre | 18:00-21:00'),
      appel('b', '2027-03-10 | Marché | 18:00-21:00', ['awa'], { reportee: true }),
      appel('c', '2027-03-12 | Marché', ['awa'], { reportee: true }),
    ],
    periodes: [awaIndisponible('2027-03-12', '2027-03-12')],
    attendu: [],
  },
  {
    cas: 'unavailability bounds are included',
    appels: [
      appel('avant', '2027-03-09 | Théâtre'),
      appel('premier', '2027-03-10 | Théâtre'),
      appel('dernier', '2027-03-12 | Théâtre'),
      appel('apres', '2027-03-13 | Théâtre'),
    ],
    periodes: [awaIndisponible('2027-03-10', '2027-03-12')],
    attendu: [
      ['indisponible', 'premier', undefined],
      ['indisponible', 'dernier', undefined],
    ],
  },
  {
    cas: 'another member is not concerned',
    appels: [appel('a', '2027-03-10 | Théâtre', ['jean']), appel('b', '2027-03-10 | Marché', ['awa'])],
    periodes: [awaIndisponible('2027-03-01', '2027-03-09')],
    attendu: [],
  },
  {
    cas: 'a rehearsal while the troupe plays elsewhere that evening',
    appels: [
      appel('repet', '2027-03-10 | Théâtre | 19:00-21:00', ['awa']),
      appel('spectacle', '2027-03-10 | Marché | 20:00-22:00', ['jean'], { genre: 'representation' }),
    ],
    attendu: [['representation', 'repet', 'spectacle']],
  },
  {
    cas: 'a morning rehearsal before an evening performance elsewhere',
    appels: [
      appel('repet', '2027-03-10 | Théâtre | 09:00-12:00', ['awa']),
      appel('spectacle', '2027-03-10 | Marché | 20:00-22:00', ['jean'], { genre: 'representation' }),
    ],
    attendu: [],
  },
];

describe('conflits de personnes', () => {
  it.each(cas)('$cas', ({ appels, periodes = [], tampon, attendu }) => {
    const trouves = conflitsPersonnes(appels, periodes, tampon === undefined ? {} : { tamponMinutes: tampon });
    expect(trouves.map((c): Trouve => [c.genre, c.appel, c.autre])).toEqual(attendu);
  });

  it('finds a member cast in two plays rehearsed the same evening at two places', () => {
    const pieces = piecesParTitre([
      { titre_spectacle: 'Les Tambours du Carrefour', distribution: [{ membre_id: 'awa', role: 'Mama Nzinga' }] },
      { titre_spectacle: "La Voix des Enfants de l'Eau", distribution: [{ membre_id: 'awa', role: 'La conteuse' }] },
    ]);
    // Titles typed differently in the rehearsals still find their plays.
    const tambours = convoques('LES TAMBOURS DU CARREFOUR', CONVOCATION_VIDE, pieces);
    const voix = convoques("la voix des enfants de l'eau ", CONVOCATION_VIDE, pieces);
    expect(tambours).toEqual([{ membre_id: 'awa', nom: '', role: 'Mama Nzinga', ajoute: false }]);
    const appels = [
      appel(
        'tambours',
        '2027-03-10 | Théâtre | 18:00-21:00',
        tambours.map((c) => c.membre_id),
      ),
      appel(
        'voix',
        '2027-03-10 | Marché | 20:00-22:00',
        voix.map((c) => c.membre_id),
      ),
    ];
    expect(conflitsPersonnes(appels, [])).toEqual([
      { genre: 'deux_lieux', membre_id: 'awa', appel: 'voix', autre: 'tambours', iso: '2027-03-10' },
    ]);
  });

  it('calls the cast, plus those added, minus those taken off this call', () => {
    const pieces = piecesParTitre([
      {
        titre_spectacle: 'Le Mariage',
        distribution: [
          { membre_id: 'awa', nom: 'Awa', role: 'La mariée' },
          { membre_id: 'jean', nom: 'Jean', role: 'Le chef' },
        ],
      },
    ]);
    const convocation = { ...CONVOCATION_VIDE, ajoutes: ['regie', 'awa'], retires: ['jean'] };
    expect(convoques('le mariage', convocation, pieces)).toEqual([
      { membre_id: 'awa', nom: 'Awa', role: 'La mariée', ajoute: false },
      { membre_id: 'regie', nom: '', role: '', ajoute: true },
    ]);
    expect(convoques('Pièce inconnue', convocation, pieces).map((c) => c.membre_id)).toEqual(['regie', 'awa']);
  });
});
