import 'fake-indexeddb/auto';
import { IDBFactory } from 'fake-indexeddb';
import { describe, expect, it } from 'vitest';
import { fermerBaseLocale } from '../../core/donnees/base-locale';
import {
  enregistrerStructure,
  structureParDefaut,
  TAMPON_DEPLACEMENT_DEFAUT_MINUTES,
} from '../../core/parametres/structure';
import { tableDuModule } from '../../core/contrats/tables-modules';
import { TABLE_MEMBRES } from '../../core/donnees/tables-donnees';
import { definitionRepetitions } from '../../core/modules/repetitions';
import type { ValeursChamps } from '../../core/modules/types';
import type { PreparerAvertissements } from '../formulaire/avertissements';
import type { SourceEnregistrements } from '../liste/chargement';
import { avertissementsPersonnes, cumulerAvertissements } from './avertissements-personnes';

const tables: Record<string, ValeursChamps[]> = {
  [tableDuModule('module1')]: [
    { id: 'p1', titre_spectacle: 'Les Tambours', distribution: [{ membre_id: 'awa', nom: 'Awa', role: 'Mama' }] },
  ],
  [tableDuModule('module2')]: [
    {
      id: 'r1',
      date_seance: '10/03/2027',
      piece_travaillee: 'Les Tambours',
      lieu_plateau: 'Théâtre',
      convocation: { heure_debut: '18:00', heure_fin: '21:00' },
    },
  ],
  [tableDuModule('module3')]: [],
  [TABLE_MEMBRES]: [{ id: 'awa', nom: 'Awa Mabiala', indisponibilites: [{ debut: '20/03/2027', fin: '21/03/2027' }] }],
};

const source: SourceEnregistrements = {
  lireTable: (table) => Promise.resolve(tables[table] ?? []),
};

describe('avertissements de personnes dans le formulaire', () => {
  it('warns of the cast called elsewhere or unavailable, never of the record against itself', async () => {
    const calcul = await avertissementsPersonnes(definitionRepetitions, source, TAMPON_DEPLACEMENT_DEFAUT_MINUTES);
    if (!calcul) throw new Error('aucun calcul');
    const seance = { piece_travaillee: 'LES TAMBOURS', lieu_plateau: 'Marché' };
    expect(calcul({ ...seance, date_seance: '10/03/2027' }, undefined)).toEqual({
      date_seance: [
        'Attention : Awa Mabiala est aussi convoqué·e le 10/03/2027 : répétition « Les Tambours » à Théâtre (18:00–21:00).',
      ],
    });
    expect(calcul({ ...seance, date_seance: '11/03/2027' }, undefined)).toEqual({});
    expect(calcul({ ...seance, date_seance: '21/03/2027' }, undefined)).toEqual({
      date_seance: ['Attention : Awa Mabiala est indisponible le 21/03/2027.'],
    });
    // Editing the stored rehearsal keeps its call and does not meet itself.
    expect(calcul({ date_seance: '10/03/2027', lieu_plateau: 'Théâtre' }, 'r1')).toEqual({});
  });

  it('adds the lines of each kind of warning under the same field', async () => {
    const lieux: PreparerAvertissements = () => Promise.resolve(() => ({ date_seance: ['lieu'] }));
    const rien: PreparerAvertissements = () => Promise.resolve(undefined);
    const calcul = await cumulerAvertissements(lieux, rien, avertissementsPersonnes)(
      definitionRepetitions,
      source,
      TAMPON_DEPLACEMENT_DEFAUT_MINUTES,
    );
    expect(
      calcul?.({ piece_travaillee: 'Les Tambours', lieu_plateau: 'Marché', date_seance: '20/03/2027' }, undefined),
    ).toEqual({ date_seance: ['lieu', 'Attention : Awa Mabiala est indisponible le 20/03/2027.'] });
    expect(await cumulerAvertissements(rien)(definitionRepetitions, source, 0)).toBeUndefined();
  });
});

describe('le temps de trajet de l’appareil dans le formulaire', () => {
  // Awa rehearses 18:00–21:00 at the theatre; the form places a call at the market at 21:30. The
  // device's travel time decides (on a phone, the main device's), whatever this database holds:
  // a phone's own settings are its defaults, never the troupe's.
  it.each([
    [undefined, 0, false],
    [undefined, 20, false],
    [0, 45, true],
    [45, 30, false],
    [45, 45, true],
  ])('stored here %s, device %s: clash %s', async (stocke, tampon, conflit) => {
    fermerBaseLocale();
    globalThis.indexedDB = new IDBFactory();
    if (stocke !== undefined) {
      await enregistrerStructure({ ...structureParDefaut, tamponDeplacementMinutes: stocke }, 'proprietaire');
    }
    const calcul = await avertissementsPersonnes(definitionRepetitions, source, tampon);
    if (!calcul) throw new Error('aucun calcul');
    const seance = {
      piece_travaillee: 'Les Tambours',
      lieu_plateau: 'Marché',
      date_seance: '10/03/2027',
      convocation: { heure_debut: '21:30', heure_fin: '22:30' },
    };
    expect(Object.keys(calcul(seance, undefined)).length > 0).toBe(conflit);
  });
});
