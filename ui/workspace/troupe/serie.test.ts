import { describe, expect, it } from 'vitest';
import { TAMPON_DEPLACEMENT_DEFAUT_MINUTES } from '../../core/parametres/structure';
import {
  conflitsSerie,
  datesSerie,
  erreursSerie,
  MAX_SEANCES_SERIE,
  MESSAGES_SERIE,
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
