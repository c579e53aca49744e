import { describe, expect, it } from 'vitest';
import type { Enregistrement, IdEnregistrement, Tombstone } from '../core/donnees/types';
import { identiteApplication } from '../core/identite/identite-application';
import type { NomTableModule } from '../core/modules/types';
import { construireSnapshot, type DonneesSnapshot, snapshotWifi } from './snapshot';

const PIECES = 'creations_pieces_theatre';
const TABLES_DONNEES = [
  'creations_pieces_theatre',
  'repetitions_troupe_theatre',
  'representations_tournees_theatre',
  'costumes_decors_regie',
  'tresorerie_scenarel',
  'membres_troupe',
];

function fiche(id: string, valeurs: Partial<Enregistrement> = {}): Enregistrement {
  return {
    id: id as IdEnregistrement,
    cree_le: '2026-12-01T10:00:00.000Z',
    modifie_le: '2026-12-01T10:00:00.000Z',
    version_enregistrement: 1,
    op_uuid: `op-${id}`,
    est_exemple: false,
    est_formation: false,
    ...valeurs,
  };
}

const DEFAUTS = { nomOrganisme: 'Mon Entreprise', devise: 'FCFA', villeSignature: 'Brazzaville' };

function donnees(autres: Partial<DonneesSnapshot> = {}): DonneesSnapshot {
  return {
    tables: {},
    comptes: [],
    invitationsStockees: undefined,
    invitationsEnMemoire: [],
    tombstones: [],
    structureStockee: undefined,
    structureParDefaut: DEFAUTS,
    generation: 0,
    ...autres,
  };
}

describe('construireSnapshot', () => {
  it('porte l’identité, chaque compte, les cinq tables et les membres sans fiches de formation', () => {
    const proprietaire = { id: 'c1', identifiant: 'Awa', role: 'proprietaire', pin_hash_hex: 'ab', actif: true };
    const texte = construireSnapshot(
      donnees({
        tables: {
          [PIECES]: [fiche('a'), fiche('formation', { est_formation: true }), fiche('exemple', { est_exemple: true })],
          autre_table: [fiche('hors-module')],
          membres_troupe: [
            fiche('m1', {
              nom: 'Awa',
              indisponibilites: [{ debut: '01/03/2027', fin: '02/03/2027', raison: 'Hôpital' }],
            }),
          ],
        },
        comptes: [proprietaire],
      }),
    );
    const snapshot = JSON.parse(texte) as ReturnType<typeof snapshotWifi>;
    expect(snapshot.app_nom).toBe(identiteApplication.nom);
    expect(snapshot.app_version).toBe(identiteApplication.version);
    expect(snapshot.identifiant_paquet).toBe(identiteApplication.identifiantPaquet);
    expect(Object.keys(snapshot.tables).sort()).toEqual([...TABLES_DONNEES].sort());
    // The period goes to the phones, its reason stays with the owner.
    expect(snapshot.tables['membres_troupe']?.[0]).toMatchObject({
      nom: 'Awa',
      indisponibilites: [{ debut: '01/03/2027', fin: '02/03/2027', raison: '' }],
    });
    expect(texte).not.toContain('Hôpital');
    expect(snapshot.tables[PIECES]?.map((e) => e.id)).toEqual(['a', 'exemple']);
    expect(snapshot.tables['tresorerie_scenarel']).toEqual([]);
    expect(snapshot.comptes).toEqual([proprietaire]);
  });

  it('pose la structure stockée sur les valeurs par défaut, et prend celles-ci quand rien n’est stocké', () => {
    const stockee = { nomOrganisme: 'Compagnie du Fleuve', niveaux: ['Brazzaville'] };
    expect(snapshotWifi(donnees({ structureStockee: stockee })).structure).toEqual({ ...DEFAUTS, ...stockee });
    for (const illisible of [undefined, null, 'texte', ['liste']]) {
      expect(snapshotWifi(donnees({ structureStockee: illisible })).structure).toEqual(DEFAUTS);
    }
  });

  it('donne à chaque invitation son expiration en millisecondes, de la liste stockée avant celle en mémoire', () => {
    const stockees = [
      { code: '111111', expire_le_ms: 5, expire_le: '2026-12-14T10:15:00.000Z' },
      { code: '222222', expire_le: '2026-12-14T10:15:00.000Z' },
      { code: '333333', expire_le: 'pas une date' },
    ];
    const enMemoire = [{ code: '999999', expire_le: '2026-12-14T11:00:00.000Z' }];
    const invitations = snapshotWifi(
      donnees({ invitationsStockees: stockees, invitationsEnMemoire: enMemoire }),
    ).invitations;
    expect(invitations.map((i) => i['expire_le_ms'])).toEqual([5, Date.parse('2026-12-14T10:15:00.000Z'), undefined]);
    expect(stockees[1]).not.toHaveProperty('expire_le_ms');

    const depuisMemoire = snapshotWifi(donnees({ invitationsEnMemoire: enMemoire })).invitations;
    expect(depuisMemoire).toEqual([{ ...enMemoire[0], expire_le_ms: Date.parse('2026-12-14T11:00:00.000Z') }]);
    expect(snapshotWifi(donnees({ invitationsStockees: [], invitationsEnMemoire: enMemoire })).invitations).toEqual([]);
  });

  it('porte les tombstones tels quels', () => {
    const tombstones: Tombstone[] = [
      {
        table: PIECES as NomTableModule,
        id: 'x' as IdEnregistrement,
        deleted_at: '2026-12-14T10:00:00.000Z',
        deleted_by: 'awa',
      },
    ];
    expect(snapshotWifi(donnees({ tombstones })).tombstones).toEqual(tombstones);
  });
});
