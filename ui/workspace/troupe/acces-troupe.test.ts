import 'fake-indexeddb/auto';
import { describe, expect, it } from 'vitest';
import { lireTable } from '../../core/donnees/lectures';
import { TABLE_MEMBRES } from '../../core/donnees/tables-donnees';
import { lireJournal } from '../../core/journal/stockage-journal';
import type { ValeursChamps } from '../../core/modules/types';
import { creerAppareilLocal, DROITS_PRINCIPAL } from '../../core/appareil/appareil-local';
import { creerAppareilSecondaire, type MutationExterne } from '../../core/appareil/appareil-secondaire';
import { accesTroupe } from './acces-troupe';
import { baseNeuveAChaqueEssai } from '../../core/donnees/base-neuve-essai';

baseNeuveAChaqueEssai();

describe('accès de la troupe', () => {
  it('saves a record read back and changed as a new change, never as a replay of its last one', async () => {
    const acces = accesTroupe(
      creerAppareilLocal({ poste: 'principal', formation: false, peut: DROITS_PRINCIPAL }),
      'alice',
    );
    const premier = await acces.enregistrer(TABLE_MEMBRES, { nom: 'Awa' });
    const lu = (await lireTable<ValeursChamps>(TABLE_MEMBRES))[0] ?? {};
    const second = await acces.enregistrer(TABLE_MEMBRES, { ...lu, telephone: '+242 06 123 45 67' });
    expect(premier.ok && second.ok).toBe(true);
    expect(await lireTable(TABLE_MEMBRES)).toMatchObject([
      { nom: 'Awa', telephone: '+242 06 123 45 67', version_enregistrement: 2 },
    ]);
    expect((await lireJournal()).map((e) => e.action)).toEqual(['CREATION', 'MODIFICATION']);
  });

  it('on a secondary device, reads the tables received and sends each change to the main device', async () => {
    const envoyees: MutationExterne[] = [];
    const appareil = creerAppareilSecondaire({
      tables: () => ({ [TABLE_MEMBRES]: [{ id: 'm1', nom: 'Awa', version_enregistrement: 3 }] }),
      envoyer: (mutation) => {
        envoyees.push(mutation);
        return Promise.resolve({ ok: true });
      },
      rafraichir: () => Promise.resolve(),
      abonner: () => () => undefined,
    });
    const acces = accesTroupe(appareil, 'bob');
    expect(await acces.lire(TABLE_MEMBRES)).toEqual([{ id: 'm1', nom: 'Awa', version_enregistrement: 3 }]);
    const lignes = [{ nom: 'Jean' }, { nom: 'Nina' }];
    expect(await acces.enregistrerPlusieurs(TABLE_MEMBRES, lignes)).toEqual({ enregistrees: 2 });
    await acces.enregistrer(TABLE_MEMBRES, { id: 'm1', nom: 'Awa M.', version_enregistrement: 3 });
    expect(envoyees.map((m) => (m.type === 'upsert' ? [m.record['nom'], m.base_version] : m.id))).toEqual([
      ['Jean', 0],
      ['Nina', 0],
      ['Awa M.', 3],
    ]);
    expect(await acces.supprimer(TABLE_MEMBRES, 'm1')).toEqual({ ok: true });
    expect(envoyees.at(-1)).toMatchObject({ type: 'delete', table: TABLE_MEMBRES, id: 'm1' });
  });
});
