import 'fake-indexeddb/auto';
import { describe, expect, it } from 'vitest';
import { lireJournal } from '../journal/stockage-journal';
import { verifierJournal } from '../journal/verifier-journal';
import type { NomTableModule } from '../modules/types';
import { lireCorbeille, purgerCorbeille, restaurerDeCorbeille, viderCorbeille } from './corbeille';
import { enregistrer } from './enregistrer';
import { lireParCle } from './lectures';
import { supprimer } from './supprimer';
import { lireTombstones } from './tombstones';
import type { Enregistrement, IdEnregistrement } from './types';
import { baseNeuveAChaqueEssai, horlogeA } from './base-neuve-essai';

const PIECES = 'creations_pieces_theatre' as NomTableModule;
const CAISSE = 'tresorerie_scenarel' as NomTableModule;
const ids = (...textes: string[]) => textes as IdEnregistrement[];

baseNeuveAChaqueEssai();

describe('la corbeille', () => {
  it('reçoit la fiche supprimée, la rend en version suivante, journalisée, sans sa tombstone', async () => {
    await enregistrer(PIECES, { id: 'p1', titre_spectacle: 'Antigone' }, 'awa');
    await enregistrer(PIECES, { id: 'p1', titre_spectacle: 'Antigone (reprise)' }, 'awa');
    await enregistrer(PIECES, { id: 'f1', titre_spectacle: 'Exercice' }, 'awa', true);
    horlogeA('2026-12-14T12:00:00.000Z');
    await supprimer(PIECES, ids('p1', 'f1', 'absente'), 'bruno');

    expect(await lireCorbeille()).toMatchObject([
      {
        table: PIECES,
        id: 'p1',
        supprime_le: '2026-12-14T12:00:00.000Z',
        supprime_par: 'bruno',
        enregistrement: { titre_spectacle: 'Antigone (reprise)', version_enregistrement: 2 },
      },
    ]);
    horlogeA('2026-12-14T12:05:00.000Z');
    const [restaure] = await restaurerDeCorbeille(PIECES, ids('p1'), 'awa');
    expect(restaure).toMatchObject({ id: 'p1', titre_spectacle: 'Antigone (reprise)', version_enregistrement: 3 });
    expect(await lireParCle<Enregistrement>(PIECES, 'p1')).toEqual(restaure);
    expect(await lireCorbeille()).toEqual([]);
    expect(await lireTombstones()).toMatchObject([{ id: 'f1' }, { id: 'absente' }]);
    expect((await lireJournal()).map((e) => [e.action, e.utilisateur, e.cible, e.details]).slice(-2)).toEqual([
      ['SUPPRESSION_GROUPEE', 'bruno', PIECES, 'nb=3'],
      ['RESTAURATION_CORBEILLE', 'awa', `${PIECES}:p1`, 'version=3'],
    ]);
    // Restored twice (the undo notice, then the bin): the second finds nothing and writes nothing.
    expect(await restaurerDeCorbeille(PIECES, ids('p1'), 'awa')).toEqual([]);
    expect((await verifierJournal()).intact).toBe(true);
  });

  it('laisse partir ce qui a 30 jours, et tout quand le propriétaire la vide', async () => {
    horlogeA('2026-11-01T08:00:00.000Z');
    await enregistrer(PIECES, { id: 'vieille' }, 'awa');
    await supprimer(PIECES, ids('vieille'), 'awa');
    horlogeA('2026-11-20T08:00:00.000Z');
    await enregistrer(CAISSE, { id: 'recente' }, 'awa');
    await supprimer(CAISSE, ids('recente'), 'awa');

    const trenteJoursMoinsUneMinute = new Date('2026-12-01T07:59:00.000Z');
    expect((await lireCorbeille(trenteJoursMoinsUneMinute)).map((e) => e.id)).toEqual(['recente', 'vieille']);
    const trenteJours = new Date('2026-12-01T08:00:00.000Z');
    expect((await lireCorbeille(trenteJours)).map((e) => e.id)).toEqual(['recente']);
    expect(await purgerCorbeille(trenteJours)).toBe(1);
    expect(await restaurerDeCorbeille(PIECES, ids('vieille'), 'awa')).toEqual([]);

    horlogeA('2026-11-21T08:00:00.000Z');
    expect(await viderCorbeille('awa')).toBe(1);
    expect(await lireCorbeille()).toEqual([]);
    expect(await viderCorbeille('awa')).toBe(0);
    expect((await lireJournal()).filter((e) => e.action === 'VIDAGE_CORBEILLE').map((e) => e.details)).toEqual([
      'nb=1',
    ]);
    expect((await verifierJournal()).intact).toBe(true);
  });
});
