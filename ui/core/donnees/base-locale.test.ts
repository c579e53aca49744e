import 'fake-indexeddb/auto';
import { describe, expect, it } from 'vitest';
import { openDB } from 'idb';
import { verifierJournal } from '../journal/verifier-journal';
import { listeModules } from '../modules/liste-modules';
import { genererExemples } from '../parametres/exemples';
import {
  baseLocale,
  CHAMP_SEQUENCE_JOURNAL,
  declarationsTables,
  fermerBaseLocale,
  nomBaseLocale,
  TABLE_CORBEILLE,
  VERSION_SCHEMA,
} from './base-locale';
import { baseNeuveAChaqueEssai } from './base-neuve-essai';
import { enregistrer } from './enregistrer';
import { lireTable } from './lectures';
import { TABLE_MEMBRES } from './tables-donnees';

baseNeuveAChaqueEssai();

describe('base locale', () => {
  it('porte le nom de l’identifiant du paquet, les caractères non alphanumériques remplacés', () => {
    expect(nomBaseLocale()).toBe('korvel_com_korvel_scenarel');
    expect(nomBaseLocale('com.exemple-app.v2')).toBe('korvel_com_exemple_app_v2');
  });

  it('crée chaque table avec sa clé primaire et ses index à la version courante du schéma', async () => {
    const base = await baseLocale();
    expect(base.name).toBe('korvel_com_korvel_scenarel');
    expect(base.version).toBe(VERSION_SCHEMA);
    const transaction = base.transaction([...base.objectStoreNames]);
    const schema = Object.fromEntries(
      [...base.objectStoreNames].map((nom) => {
        const magasin = transaction.objectStore(nom);
        const index = [...magasin.indexNames].map((nomIndex) => {
          const keyPath = magasin.index(nomIndex).keyPath;
          expect(keyPath).toBe(nomIndex);
          return nomIndex;
        });
        return [nom, { cle: magasin.keyPath, index: index.sort() }];
      }),
    );
    const tri = (liste: string[]) => [...liste].sort();
    const module = (...colonnes: string[]) => ({
      cle: 'id',
      index: tri(['cree_le', 'est_exemple', 'est_formation', ...colonnes]),
    });
    expect(schema).toEqual({
      comptes: { cle: 'id', index: tri(['identifiant', 'role', 'actif']) },
      parametres: { cle: 'cle', index: [] },
      journal: { cle: 'id', index: tri(['horodatage', 'action', 'cible', CHAMP_SEQUENCE_JOURNAL]) },
      meta: { cle: 'cle', index: [] },
      corbeille: { cle: 'cle', index: tri(['table', 'supprime_le']) },
      formation: { cle: 'id', index: tri(['apprenant_id', 'module_id', 'etat']) },
      creations_pieces_theatre: module('code_piece', 'titre_spectacle', 'genre_dramatique', 'duree_minutes'),
      repetitions_troupe_theatre: module('code_repetition', 'date_seance', 'piece_travaillee', 'etape_travail'),
      representations_tournees_theatre: module('code_date', 'date_spectacle', 'spectacle_joue', 'lieu_diffusion'),
      costumes_decors_regie: module('code_malle', 'designation_scenique', 'departement_regie', 'quantite_elements'),
      tresorerie_scenarel: module('code_contrat', 'date_operation', 'partenaire_artiste', 'montant_attendu'),
      membres_troupe: module('nom', 'actif'),
    });
  });

  it('partage une seule connexion et la rouvre après fermeture', async () => {
    const premiere = await baseLocale();
    expect(await baseLocale()).toBe(premiere);
    fermerBaseLocale();
    expect(await baseLocale()).not.toBe(premiere);
  });

  it('monte une base de la version 1 en gardant chaque enregistrement de chaque table', async () => {
    // The version 1 schema as it was built: the same tables, without the bin.
    const ancienne = await openDB(nomBaseLocale(), 1, {
      upgrade: (base) => {
        for (const table of declarationsTables()) {
          const magasin = base.createObjectStore(table.nom, { keyPath: table.clePrimaire });
          for (const champ of table.index) magasin.createIndex(champ, champ);
        }
      },
    });
    const contenu: Record<string, unknown[]> = {};
    for (const table of declarationsTables()) {
      const cle = table.clePrimaire;
      contenu[table.nom] = [
        { [cle]: `${table.nom}-1`, texte: 'Élément « un »' },
        { [cle]: `${table.nom}-2`, texte: 'deux' },
      ];
      for (const valeur of contenu[table.nom] ?? []) await ancienne.put(table.nom, valeur);
    }
    ancienne.close();

    const base = await baseLocale();
    expect(base.version).toBe(VERSION_SCHEMA);
    for (const table of declarationsTables()) expect(await base.getAll(table.nom)).toEqual(contenu[table.nom]);
    expect(await base.getAll(TABLE_CORBEILLE)).toEqual([]);
  });

  it('met à niveau une base de version 1 avec la table des membres, sans perdre une fiche ni rompre le journal', async () => {
    // A real history first (records in every module, journaled), then the same content laid
    // into a database created as version 1 created it.
    await genererExemples('alice');
    const base = await baseLocale();
    const contenu = Object.fromEntries(
      await Promise.all(declarationsTables().map(async ({ nom }) => [nom, await base.getAll(nom)] as const)),
    );
    for (const table of [...listeModules.map((m) => m.table), 'journal'])
      expect(contenu[table]?.length).toBeGreaterThan(0);
    fermerBaseLocale();
    globalThis.indexedDB = new IDBFactory();
    const ancienne = await openDB(nomBaseLocale(), 1, {
      upgrade: (b) => {
        for (const table of declarationsTables()) {
          const magasin = b.createObjectStore(table.nom, { keyPath: table.clePrimaire });
          for (const champ of table.index) magasin.createIndex(champ, champ);
        }
      },
    });
    for (const [nom, lignes] of Object.entries(contenu)) for (const ligne of lignes) await ancienne.put(nom, ligne);
    ancienne.close();

    const miseAJour = await baseLocale();
    expect(miseAJour.version).toBe(VERSION_SCHEMA);
    for (const [nom, lignes] of Object.entries(contenu)) expect(await lireTable(nom)).toEqual(lignes);
    expect(await verifierJournal()).toEqual({ intact: true, total: contenu['journal']?.length });
    // The new table takes journaled records, chained after the old entries.
    await enregistrer(TABLE_MEMBRES, { nom: 'Awa Mabiala' }, 'alice');
    expect(await lireTable(TABLE_MEMBRES)).toHaveLength(1);
    expect(await verifierJournal()).toMatchObject({ intact: true, total: (contenu['journal']?.length ?? 0) + 1 });
  });
});
