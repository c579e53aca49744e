import { describe, expect, it } from 'vitest';
import { TAMPON_DEPLACEMENT_DEFAUT_MINUTES } from '../../core/parametres/structure';
import { convocationsAVenir, membreDuCompte, type TablesSaison } from './saison';

const tables: TablesSaison = {
  tamponMinutes: TAMPON_DEPLACEMENT_DEFAUT_MINUTES,
  pieces: [{ titre_spectacle: 'Les Tambours', distribution: [{ membre_id: 'awa', nom: 'Awa', role: 'Mama' }] }],
  repetitions: [
    { id: 'hier', date_seance: '09/03/2027', piece_travaillee: 'Les Tambours', lieu_plateau: 'Théâtre' },
    {
      id: 'soir',
      date_seance: '10/03/2027',
      piece_travaillee: 'Les Tambours',
      lieu_plateau: 'Théâtre',
      convocation: { heure_debut: '18:00', heure_fin: '21:00' },
    },
    {
      id: 'matin',
      date_seance: '10/03/2027',
      piece_travaillee: 'Autre',
      lieu_plateau: 'Marché',
      convocation: { heure_debut: '09:00', ajoutes: ['awa'] },
    },
    { id: 'reportee', date_seance: '11/03/2027', piece_travaillee: 'Les Tambours', statut: 'Reportée' },
    { id: 'loin', date_seance: '30/06/2027', piece_travaillee: 'Les Tambours' },
    { id: 'sans-awa', date_seance: '12/03/2027', piece_travaillee: 'Autre' },
  ],
  representations: [],
  membres: [
    { id: 'awa', nom: 'Awa Mabiala-Nkéri' },
    { id: 'jean', nom: 'Jean' },
  ],
};

describe('convocations d’un membre sur son téléphone', () => {
  it('lists their own calls of the coming weeks in time order, postponed and past ones aside', () => {
    expect(convocationsAVenir(tables, 'awa', '2027-03-10').map((a) => [a.id, a.horaire])).toEqual([
      ['matin', 'à partir de 09:00'],
      ['soir', '18:00–21:00'],
    ]);
  });

  it.each([
    [{ nom_complet: 'AWA MABIALA-NKERI', identifiant: 'awa.m' }, 'awa'],
    [{ nom_complet: '', identifiant: 'jean' }, 'jean'],
    [{ identifiant: 'inconnu' }, undefined],
  ])('finds the member named as the account %j', (compte, attendu) => {
    expect(membreDuCompte(tables.membres, compte)?.['id']).toBe(attendu);
  });
});
