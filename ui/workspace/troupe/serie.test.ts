import { describe, expect, it } from 'vitest';
import { TAMPON_DEPLACEMENT_DEFAUT_MINUTES } from '../../core/parametres/structure';
import {
  conflitsSerie,
  datesSerie,
  demandeAvecModele,
  erreursSerie,
  MAX_SEANCES_SERIE,
  MESSAGES_SERIE,
  modeleSerie,
  seancesSerie,
  type DemandeSerie,
} from './serie';

const MARDI = 2;
const JEUDI = 4;

const demande = (autres: Partial<DemandeSerie> = {}): DemandeSerie => ({
  piece: 'Les Tambours du Carrefour',
  lieu: 'Théâtre',
  etape: 'Travail des scènes clés',
  jours: [MARDI, JEUDI],
  du: '01/06/2027',
  au: '30/06/2027',
  heureDebut: '18:00',
  heureFin: '21:00',
  artistes: 6,
  frais: 5000,
  ...autres,
});

describe('série de répétitions', () => {
  it('gives every Tuesday and Thursday of June, bounds included', () => {
    expect(datesSerie('01/06/2027', '30/06/2027', [MARDI, JEUDI])).toEqual([
      '01/06/2027',
      '03/06/2027',
      '08/06/2027',
      '10/06/2027',
      '15/06/2027',
      '17/06/2027',
      '22/06/2027',
      '24/06/2027',
      '29/06/2027',
    ]);
    // Across the end of a month and a leap day.
    expect(datesSerie('27/02/2028', '02/03/2028', [2])).toEqual(['29/02/2028']);
  });

  it.each([
    ['a complete series', {}, []],
    [
      'no play, no place, no day',
      { piece: ' ', lieu: '', jours: [] },
      [MESSAGES_SERIE.piece, MESSAGES_SERIE.lieu, MESSAGES_SERIE.jours],
    ],
    ['an end before the start', { du: '30/06/2027', au: '01/06/2027' }, [MESSAGES_SERIE.ordre]],
    ['no chosen day in the period', { du: '02/06/2027', au: '02/06/2027' }, [MESSAGES_SERIE.vide]],
    ['a date that does not exist', { au: '31/06/2027' }, ["Au : La date 31/06/2027 n'existe pas dans le calendrier."]],
    [
      'more sessions than a series holds',
      { du: '01/01/2027', au: '31/12/2030', jours: [1, 2, 3, 4, 5] },
      [MESSAGES_SERIE.tropLongue],
    ],
    // A rehearsal requires both figures: the series refuses as the rehearsal form does.
    [
      'no figures',
      { artistes: '', frais: '' },
      ['Le champ « Artistes présents » est obligatoire.', 'Le champ « Transport & Eau » est obligatoire.'],
    ],
    ['a negative cost', { frais: -500 }, ['Le champ « Transport & Eau » ne peut pas être négatif.']],
    [
      'a figure too long to keep',
      { artistes: '90071992547409931' },
      [
        'Le champ « Artistes présents » ne peut pas être enregistré exactement : au plus 9 007 199 254 740 991 pour un nombre entier, 15 chiffres significatifs pour un nombre décimal.',
      ],
    ],
  ])('checks %s', (_cas, autres, attendu) => {
    expect(erreursSerie(demande(autres))).toEqual(attendu);
  });

  it('makes one record per date with its call times and distinct references', () => {
    const seances = seancesSerie(demande());
    expect(seances).toHaveLength(9);
    expect(seances[0]).toMatchObject({
      date_seance: '01/06/2027',
      piece_travaillee: 'Les Tambours du Carrefour',
      lieu_plateau: 'Théâtre',
      statut: 'Programmée',
      comediens_presents: 6,
      frais_collation_transport: 5000,
      convocation: { heure_debut: '18:00', heure_fin: '21:00' },
    });
    expect(new Set(seances.map((s) => s['code_repetition'])).size).toBe(9);
    expect(MAX_SEANCES_SERIE).toBeGreaterThan(100);
  });

  it('lists every clash of the series before it is saved: places and people', () => {
    const tables = {
      tamponMinutes: TAMPON_DEPLACEMENT_DEFAUT_MINUTES,
      pieces: [
        {
          titre_spectacle: 'Les Tambours du Carrefour',
          distribution: [{ membre_id: 'awa', nom: 'Awa', role: 'Mama' }],
        },
      ],
      repetitions: [{ id: 'r1', date_seance: '08/06/2027', piece_travaillee: 'Autre pièce', lieu_plateau: 'Marché' }],
      representations: [
        {
          id: 's1',
          date_spectacle: '17/06/2027',
          spectacle_joue: 'Les Tambours du Carrefour',
          lieu_diffusion: 'THEATRE',
          convocation: { heure_debut: '20:00', heure_fin: '22:00' },
        },
      ],
      membres: [{ id: 'awa', nom: 'Awa Mabiala', indisponibilites: [{ debut: '24/06/2027', fin: '24/06/2027' }] }],
    };
    expect(conflitsSerie(seancesSerie(demande()), tables)).toEqual([
      {
        date: '08/06/2027',
        messages: ['Attention : le 08/06/2027, la troupe est déjà prévue à Marché (Autre pièce).'],
      },
      {
        date: '17/06/2027',
        // The same place, written otherwise: only Awa, called at once to both, clashes.
        messages: [
          'Attention : Awa Mabiala est aussi convoqué·e le 17/06/2027 : représentation « Les Tambours du Carrefour » à THEATRE (20:00–22:00).',
        ],
      },
      { date: '24/06/2027', messages: ['Attention : Awa Mabiala est indisponible le 24/06/2027.'] },
    ]);
  });
});

describe('les chiffres proposés par la dernière répétition du spectacle', () => {
  const repetition = (date: string, artistes: unknown, autres: Record<string, unknown> = {}) => ({
    code_repetition: `REP-${date}`,
    date_seance: date,
    piece_travaillee: 'Les Tambours du Carrefour',
    comediens_presents: artistes,
    frais_collation_transport: 20000,
    ...autres,
  });
  const saison = [
    repetition('30/11/2026', 7),
    // Later, but of another play, in training, undated or without its figures: none of them.
    repetition('15/12/2026', 3, { piece_travaillee: 'Le Mariage du Chef de Quartier' }),
    repetition('16/12/2026', 2, { est_formation: true }),
    repetition('', 4),
    repetition('17/12/2026', ''),
    // Earlier, listed after: the date decides, not the order.
    repetition('02/11/2026', 5),
  ];
  // Two rehearsals the same day: the one changed last.
  const memeJour = [
    repetition('30/11/2026', 8, { modifie_le: '2026-11-29T10:00:00.000Z' }),
    repetition('30/11/2026', 9, { modifie_le: '2026-11-30T09:00:00.000Z' }),
    repetition('30/11/2026', 6, { modifie_le: '2026-11-28T10:00:00.000Z' }),
  ];

  it.each([
    ['the play as stored', 'Les Tambours du Carrefour', { date: '30/11/2026', code: 'REP-30/11/2026', artistes: 7 }],
    ['another case, no accents, spaces', '  les TAMBOURS du carrefour ', { date: '30/11/2026', artistes: 7 }],
    ['a play never rehearsed', 'Antigone', undefined],
    ['no play yet', ' ', undefined],
  ])('%s', (_cas, piece, attendu) => {
    const modele = modeleSerie(piece, saison);
    if (attendu === undefined) expect(modele).toBeUndefined();
    else expect(modele).toMatchObject({ ...attendu, frais: 20000 });
  });

  it('takes, of two rehearsals the same day, the one changed last', () => {
    expect(modeleSerie('Les Tambours du Carrefour', memeJour)?.artistes).toBe(9);
  });

  it('keeps what the user typed, an emptied field included, and saves the proposal otherwise', () => {
    const modele = { date: '30/11/2026', code: 'REP-THE-02', artistes: 7, frais: 20000 };
    const vide = demande({ artistes: '', frais: '' });
    expect(demandeAvecModele(vide, modele, new Set())).toMatchObject({ artistes: 7, frais: 20000 });
    expect(demandeAvecModele(vide, modele, new Set(['artistes']))).toMatchObject({ artistes: '', frais: 20000 });
    expect(demandeAvecModele(vide, undefined, new Set())).toBe(vide);
    expect(erreursSerie(demandeAvecModele(vide, modele, new Set(['frais'])))).toEqual([
      'Le champ « Transport & Eau » est obligatoire.',
    ]);
  });
});

describe('conflitsSerie et le temps de trajet', () => {
  // A series ending at 21:00 at the theatre; the cast plays at 21:30 at the market that evening.
  it.each([
    [0, []],
    [30, []],
    [
      60,
      [
        'Attention : Awa Mabiala est aussi convoqué·e le 01/06/2027 : représentation « Les Tambours du Carrefour » à Marché (21:30–23:00).',
      ],
    ],
  ])('with a %i-minute buffer the series lists %j', (tamponMinutes, messages) => {
    const tables = {
      tamponMinutes,
      pieces: [
        {
          titre_spectacle: 'Les Tambours du Carrefour',
          distribution: [{ membre_id: 'awa', nom: 'Awa', role: 'Mama' }],
        },
      ],
      repetitions: [],
      representations: [
        {
          id: 's1',
          date_spectacle: '01/06/2027',
          spectacle_joue: 'Les Tambours du Carrefour',
          lieu_diffusion: 'Marché',
          convocation: { heure_debut: '21:30', heure_fin: '23:00' },
        },
      ],
      membres: [{ id: 'awa', nom: 'Awa Mabiala' }],
    };
    const premier = conflitsSerie(seancesSerie(demande({ au: '01/06/2027' })), tables).find(
      (c) => c.date === '01/06/2027',
    );
    expect(premier?.messages.filter((m) => m.includes('convoqué')) ?? []).toEqual(messages);
  });
});
