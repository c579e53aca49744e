import { describe, expect, it } from 'vitest';
import {
  champParCle,
  champStatut,
  estIdModule,
  listeModules,
  moduleParId,
  moduleParTable,
  tableModule,
} from './liste-modules';

const TABLES = [
  'creations_pieces_theatre',
  'repetitions_troupe_theatre',
  'representations_tournees_theatre',
  'costumes_decors_regie',
  'tresorerie_scenarel',
];

describe('listeModules', () => {
  it('tient module1 … module5 dans l’ordre, avec leurs tables et noms courts', () => {
    expect(listeModules.map((m) => m.id)).toEqual(['module1', 'module2', 'module3', 'module4', 'module5']);
    expect(listeModules.map((m) => m.table)).toEqual(TABLES);
    expect(listeModules.map((m) => m.nomCourt)).toEqual([
      'Pièces',
      'Répétitions',
      'Tournées',
      'Scénographie',
      'Caisse Troupe',
    ]);
  });

  it.each(listeModules.map((m) => [m.id, m] as const))('%s est cohérent avec ses propres champs', (_id, module) => {
    const cles = module.champs.map((c) => c.cle);
    expect(new Set(cles).size).toBe(cles.length);
    expect(module.champs.filter((c) => c.type === 'statut').map((c) => c.cle)).toEqual(['statut']);
    expect(module.champs.filter((c) => c.type === 'textarea').map((c) => c.cle)).toEqual(['observations']);
    expect(module.colonnes.every((cle) => cles.includes(cle))).toBe(true);
    expect(cles).toContain(module.triDefaut.colonne);
    for (const champ of module.champs.filter((c) => c.type === 'select' || c.type === 'statut')) {
      expect(champ.options?.length).toBeGreaterThan(0);
    }
    // Every required field is in every example; the computed balance is the only field left out.
    for (const exemple of module.exemples) {
      const absents = cles.filter((cle) => !(cle in exemple));
      expect(absents).toEqual(module.champs.filter((c) => c.type === 'calcule').map((c) => c.cle));
    }
    expect(module.exemples).toHaveLength(3);
    expect(module.documents).toHaveLength(1);
    expect(module.documents[0]).toMatchObject({ format: 'A4', signable: true });
  });
});

describe('recherches', () => {
  it.each([
    ['module1', 'creations_pieces_theatre'],
    ['module3', 'representations_tournees_theatre'],
    ['module5', 'tresorerie_scenarel'],
  ])('%s et %s nomment la même définition', (id, table) => {
    expect(moduleParId(id)).toBe(moduleParTable(table));
    expect(moduleParId(id)?.table).toBe(table);
  });

  it.each(['comptes', 'parametres', 'journal', 'meta', 'formation', '', 'module1', 'Creations_pieces_theatre'])(
    '%j n’est pas une table de module',
    (texte) => {
      expect(moduleParTable(texte)).toBeUndefined();
      expect(tableModule(texte)).toBeUndefined();
    },
  );

  it.each(['module0', 'module6', 'creations_pieces_theatre', ''])('%j n’est pas un identifiant de module', (texte) => {
    expect(moduleParId(texte)).toBeUndefined();
    expect(estIdModule(texte)).toBe(false);
  });

  it('trouve les champs par clé et le champ de statut par type', () => {
    const tresorerie = moduleParTable('tresorerie_scenarel');
    if (!tresorerie) throw new Error('module 5 absent');
    expect(champParCle(tresorerie, 'montant_verse')?.libelle).toBe('Somme encaissée/payée');
    expect(champParCle(tresorerie, 'inconnu')).toBeUndefined();
    expect(champStatut(tresorerie)?.options).toEqual([
      'Soldé',
      'Avance reçue',
      'Cachets distribués',
      'Facture envoyée',
    ]);
  });
});
