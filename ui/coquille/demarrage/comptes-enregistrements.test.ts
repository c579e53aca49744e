import { describe, expect, it } from 'vitest';
import { definitionRepresentations } from '../../core/modules/representations';
import { listeModules } from '../../core/modules/liste-modules';
import { compterEnregistrements, totalEnregistrements } from './comptes-enregistrements';

describe('comptes des modules', () => {
  it('un enregistrement dans chacun des deux premiers modules et les trois exemples du troisième : 1, 1, 3, total 5 ; la formation ne compte pas', async () => {
    const [premier, deuxieme, troisieme] = listeModules;
    const tables: Record<string, Record<string, unknown>[]> = {
      [premier?.table ?? '']: [
        { id: 'a', est_formation: false },
        { id: 'f1', est_formation: true },
      ],
      [deuxieme?.table ?? '']: [{ id: 'b' }],
      [troisieme?.table ?? '']: definitionRepresentations.exemples.map((e, i) => ({
        ...e,
        id: `x${String(i)}`,
        est_exemple: true,
      })),
    };
    const comptes = await compterEnregistrements((table) => Promise.resolve(tables[table] ?? []));
    expect(comptes).toEqual({ module1: 1, module2: 1, module3: 3, module4: 0, module5: 0 });
    expect(totalEnregistrements(comptes)).toBe(5);
  });
});
