import { describe, expect, it } from 'vitest';
import { moduleParId } from '../../core/modules/liste-modules';
import type { ValeursChamps } from '../../core/modules/types';
import { calculConflits, joursEnConflit } from './conflits';
import { entreesAgenda, indexParJour } from './entrees';

type Genre = 'repetition' | 'representation' | 'paiement';

const MODULE: Record<Genre, 'module2' | 'module3' | 'module5'> = {
  repetition: 'module2',
  representation: 'module3',
  paiement: 'module5',
};
const TABLE = (genre: Genre) => moduleParId(MODULE[genre])?.table ?? '';

// One engagement as its module stores it.
function fiche(id: string, genre: Genre, date: string, lieu: string, statut = 'Programmée', autres = {}) {
  const valeurs: Record<Genre, ValeursChamps> = {
    repetition: { date_seance: date, piece_travaillee: 'Les Tambours', lieu_plateau: lieu, statut },
    representation: { date_spectacle: date, spectacle_joue: 'Le Mariage', lieu_diffusion: lieu, statut },
    paiement: { date_operation: date, partenaire_artiste: lieu, montant_attendu: 9, reste_a_payer: 9, statut },
  };
  const enregistrement: ValeursChamps = { id, ...valeurs[genre], ...autres };
  return { genre, valeurs: enregistrement };
}

const A = (genre: Genre, lieu: string, statut?: string, autres?: ValeursChamps) =>
  fiche('a', genre, '12/12/2026', lieu, statut, autres);
const B = (genre: Genre, lieu: string, statut?: string, date = '12/12/2026', autres?: ValeursChamps) =>
  fiche('b', genre, date, lieu, statut, autres);

describe('conflits de lieux', () => {
  it.each([
    ['deux répétitions, deux lieux', A('repetition', 'Institut'), B('repetition', 'Mairie'), true],
    ['deux représentations, deux lieux', A('representation', 'Institut'), B('representation', 'Mairie'), true],
    ['une répétition et une représentation', A('repetition', 'Institut'), B('representation', 'Mairie'), true],
    ['même jour, même lieu', A('repetition', 'Institut'), B('representation', 'Institut'), false],
    [
      'même lieu écrit avec d’autres accents et casse',
      A('repetition', "Théâtre de l'Île "),
      B('representation', "THEATRE DE L'ILE"),
      false,
    ],
    ['l’une est reportée', A('repetition', 'Institut'), B('representation', 'Mairie', 'Reportée'), false],
    ['reportée écrite autrement', A('repetition', 'Institut', 'REPORTEE'), B('repetition', 'Mairie'), false],
    ['jours différents', A('repetition', 'Institut'), B('repetition', 'Mairie', undefined, '13/12/2026'), false],
    ['un paiement dû ne retient pas la troupe', A('representation', 'Institut'), B('paiement', 'Mairie'), false],
    ['lieu laissé vide', A('repetition', 'Institut'), B('repetition', '  '), false],
    [
      'fiche de formation',
      A('repetition', 'Institut'),
      B('repetition', 'Mairie', undefined, '12/12/2026', { est_formation: true }),
      false,
    ],
  ])('%s', (_cas, a, b, conflit) => {
    const tables: Record<string, ValeursChamps[]> = {};
    for (const f of [a, b]) (tables[TABLE(f.genre)] ??= []).push(f.valeurs);
    const jours = joursEnConflit(indexParJour(entreesAgenda(tables, 'FCFA')));
    expect(jours.has('2026-12-12')).toBe(conflit);

    // The form of the first record, typed over the second one already stored.
    const module = moduleParId(MODULE[a.genre]);
    if (!module) throw new Error('module absent');
    const calcul = calculConflits(module, entreesAgenda({ [TABLE(b.genre)]: [b.valeurs] }, 'FCFA'));
    const avertissements = calcul?.(a.valeurs, undefined) ?? {};
    const lieuB = String(b.valeurs['lieu_plateau'] ?? b.valeurs['lieu_diffusion']);
    const piece = b.genre === 'repetition' ? 'Les Tambours' : 'Le Mariage';
    expect(Object.values(avertissements).flat()).toEqual(
      conflit ? [`Attention : le 12/12/2026, la troupe est déjà prévue à ${lieuB} (${piece}).`] : [],
    );
  });

  it('ne compare pas une fiche en cours de modification avec sa propre version enregistrée', () => {
    const stockee = A('repetition', 'Institut');
    const module = moduleParId('module2');
    if (!module) throw new Error('module absent');
    const calcul = calculConflits(module, entreesAgenda({ [TABLE('repetition')]: [stockee.valeurs] }, 'FCFA'));
    expect(calcul?.({ ...stockee.valeurs, lieu_plateau: 'Mairie' }, 'a')).toEqual({});
    expect(calcul?.({ ...stockee.valeurs, lieu_plateau: 'Mairie' }, undefined)).toEqual({
      date_seance: ['Attention : le 12/12/2026, la troupe est déjà prévue à Institut (Les Tambours).'],
    });
  });

  it('n’avertit pas tant que la date saisie est incomplète, ni dans les modules sans engagement', () => {
    const module2 = moduleParId('module2');
    const module5 = moduleParId('module5');
    if (!module2 || !module5) throw new Error('module absent');
    const stockee = B('repetition', 'Mairie');
    const calcul = calculConflits(module2, entreesAgenda({ [TABLE('repetition')]: [stockee.valeurs] }, 'FCFA'));
    expect(calcul?.({ date_seance: '12/12/20', lieu_plateau: 'Institut' }, undefined)).toEqual({});
    expect(calculConflits(module5, [])).toBeUndefined();
  });
});
