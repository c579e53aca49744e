// @vitest-environment happy-dom
import 'fake-indexeddb/auto';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { listeModules } from '../../core/modules/liste-modules';
import { COMPTES_VIDES } from './comptes-enregistrements';
import { demarrerApplication } from './demarrage';

const tablesModules: readonly string[] = listeModules.map((m) => m.table);

// Module tables answer when the test says so; every other table is read for real.
const retenue = vi.hoisted(() => ({ liberer: (): void => undefined }));
vi.mock('../../core/donnees/lectures', async (original) => {
  const reel = await original<typeof import('../../core/donnees/lectures')>();
  const attente = new Promise<void>((ok) => {
    retenue.liberer = ok;
  });
  return {
    ...reel,
    lireTable: async (table: string) => {
      if (!tablesModules.includes(table)) return reel.lireTable(table);
      await attente;
      return table === tablesModules[0] ? [{ id: 'a' }, { id: 'b', est_formation: true }, { id: 'c' }] : [];
    },
  };
});

const PAGE = { chemin: '/', recherche: '', marqueurServeur: false, hotePresent: true };

afterEach(() => {
  retenue.liberer();
});

describe("démarrage de l'appareil principal", () => {
  it("rend le premier écran avant la fin du comptage, et les comptes quand il s'achève", async () => {
    const demarrage = await demarrerApplication(PAGE);
    if (demarrage.appareil !== 'principal') throw new Error('appareil principal attendu');
    expect(demarrage.donnees.session.etat).toBe('assistant');

    retenue.liberer();
    expect(await demarrage.comptes).toEqual({ ...COMPTES_VIDES, [listeModules[0]?.id ?? '']: 2 });
  });
});
