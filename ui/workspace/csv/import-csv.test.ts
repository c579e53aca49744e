import 'fake-indexeddb/auto';
import { describe, expect, it, vi } from 'vitest';
import type { Appareil } from '../../core/appareil/appareil';
import { baseIndexedDb, creerAppareilLocal, DROITS_PRINCIPAL } from '../../core/appareil/appareil-local';
import { creerAppareilSecondaire } from '../../core/appareil/appareil-secondaire';
import { enregistrer as enregistrerLocal, enregistrerLot } from '../../core/donnees/enregistrer';
import { lireTable } from '../../core/donnees/lectures';
import type { Enregistrement, ValeursEnregistrement } from '../../core/donnees/types';
import { base64VersOctets } from '../../core/hote/base64';
import { lireJournal } from '../../core/journal/stockage-journal';
import { verifierJournal } from '../../core/journal/verifier-journal';
import { definitionCreations } from '../../core/modules/creations';
import { definitionTresorerie } from '../../core/modules/tresorerie';
import type { DefinitionModule, ValeursChamps } from '../../core/modules/types';
import { exporterCsv } from './export-csv';
import {
  importerCsv,
  MESSAGE_AUCUNE_DONNEE,
  MESSAGE_ILLISIBLE,
  MESSAGE_IMPORT_ANNULE,
  type ImportAConfirmer,
  MESSAGE_REFUS_IMPORT,
  messageImport,
  nombreCsv,
  type ContexteImport,
} from './import-csv';
import { baseNeuveAChaqueEssai } from '../../core/donnees/base-neuve-essai';

const fichier = (texte: string | Uint8Array<ArrayBuffer>) => new Blob([texte]);

const PRINCIPAL = { poste: 'principal', formation: false, peut: DROITS_PRINCIPAL } as const;
const nonUtilise = () => Promise.reject(new Error('non utilisé'));

// What the import handed over: to a main device in memory (one batch), or from a secondary device
// to a main device that may refuse a row or fail to answer.
function memoire(refuser: (valeurs: ValeursChamps) => 'refus' | 'panne' | undefined = () => undefined) {
  const stockes: ValeursChamps[] = [];
  const local = creerAppareilLocal(PRINCIPAL, {
    lireTable: nonUtilise,
    enregistrer: nonUtilise,
    supprimer: nonUtilise,
    enregistrerLot: (_table, lignes, _utilisateur, _formation, surAvancement) => {
      for (const [rang, ligne] of lignes.entries()) {
        stockes.push(ligne);
        surAvancement?.(rang + 1, lignes.length);
      }
      return Promise.resolve(lignes);
    },
  });
  const secondaire = creerAppareilSecondaire({
    tables: () => ({}),
    rafraichir: () => Promise.resolve(),
    abonner: () => () => undefined,
    envoyer: (mutation) => {
      if (mutation.type !== 'upsert') return Promise.resolve({ ok: false });
      const issue = refuser(mutation.record);
      if (issue === 'panne') return Promise.reject(new Error('réseau coupé'));
      if (issue === 'refus') return Promise.resolve({ ok: false, message: 'Refusé.' });
      stockes.push(mutation.record);
      return Promise.resolve({ ok: true });
    },
  });
  return { stockes, local, secondaire };
}

const contexte = (module: DefinitionModule, appareil: Appareil, peutEcrire = true): ContexteImport => ({
  module,
  peutEcrire,
  appareil,
  utilisateur: 'alice',
});

describe('nombres lus', () => {
  it.each([
    ['12 500', 12500],
    ['12\u202f500', 12500],
    ['12,5', 12.5],
    ['1,234,5', 0],
    ['-40', -40],
    ['abc', 0],
    ['', 0],
    ['0x10', 0],
    ['Infinity', 0],
  ])('%j → %d', (cellule, nombre) => {
    expect(nombreCsv(cellule)).toBe(nombre);
  });

  it.each(['99999999999999999999999', '9 007 199 254 740 993', '1e23', '0,12345678901234567'])(
    '%j ne peut pas être gardé exactement : refusé, jamais changé',
    (cellule) => {
      expect(nombreCsv(cellule)).toBeUndefined();
    },
  );
});

describe('import dans un module', () => {
  it.each([
    {
      cas: 'fichier à virgules : trois champs remplis, référence et date automatiques, le reste absent',
      module: definitionCreations,
      texte: 'code_piece,titre_spectacle,statut\n,Les Griots,En tournée',
      attendu: { titre_spectacle: 'Les Griots', statut: 'En tournée', est_exemple: false },
      absents: ['auteur_dramaturge', 'budget_montage'],
    },
    {
      cas: 'en-têtes « STATUT » et « Durée (min) », montants « 12 500 », « abc » et vide',
      module: definitionCreations,
      texte: 'STATUT;Durée (min);Budget production;Comédiens & Régie\nAu répertoire;abc;12 500;',
      attendu: { statut: 'Au répertoire', duree_minutes: 0, budget_montage: 12500, nb_artistes: 0 },
      absents: [],
    },
    {
      cas: 'solde du module 5 recalculé quoi que dise le fichier',
      module: definitionTresorerie,
      texte: 'Montant convenu;Somme encaissée/payée;Solde restant\n400000;150000;999',
      attendu: { montant_attendu: 400000, montant_verse: 150000, reste_a_payer: 250000 },
      absents: [],
    },
    {
      cas: 'colonne inconnue ignorée, ligne plus courte que l’en-tête',
      module: definitionCreations,
      texte: '\uFEFFInconnue;Titre de la pièce;Auteur & Mise en scène\n\r\nx;Solo\r\n',
      attendu: { titre_spectacle: 'Solo' },
      absents: ['Inconnue', 'inconnue', 'auteur_dramaturge'],
    },
  ])('$cas', async ({ module, texte, attendu, absents }) => {
    const { stockes, local } = memoire();
    // "abc" in a number column is reported first: these rows are imported anyway.
    const resultat = await importerCsv(
      { ...contexte(module, local), confirmer: () => Promise.resolve(true) },
      fichier(texte),
    );
    expect(resultat.message).toBe(messageImport(1));
    expect(stockes).toHaveLength(1);
    const [fiche] = stockes;
    expect(fiche).toMatchObject(attendu);
    for (const cle of absents) expect(fiche).not.toHaveProperty(cle);
    if (module === definitionCreations) {
      expect(fiche?.['code_piece']).toMatch(/^CAI-\d{4}-\d{4}$/);
      expect(fiche?.['date_creation']).toMatch(/^\d{2}\/\d{2}\/\d{4}$/);
    }
  });

  it.each([
    ['rôle lecteur : rien n’est lu', 'a;b\n1;2', false, MESSAGE_REFUS_IMPORT],
    ['en-tête seul', 'Titre de la pièce', true, MESSAGE_AUCUNE_DONNEE],
    ['fichier vide', '', true, MESSAGE_AUCUNE_DONNEE],
    ['lignes blanches seulement', '\uFEFF\r\n  \r\n', true, MESSAGE_AUCUNE_DONNEE],
    [
      'budget trop long pour être gardé exactement, en troisième ligne',
      'Titre de la pièce;Budget production\nUn;1500\nDeux;99999999999999999999999',
      true,
      "Ligne 3 : Le champ « Budget production » ne peut pas être enregistré exactement : au plus 9 007 199 254 740 991 pour un nombre entier, 15 chiffres significatifs pour un nombre décimal. Aucune ligne n'a été importée.",
    ],
  ])('%s', async (_cas, texte, peutEcrire, message) => {
    const { stockes, local } = memoire();
    expect((await importerCsv(contexte(definitionCreations, local, peutEcrire), fichier(texte))).message).toBe(message);
    expect(stockes).toHaveLength(0);
  });

  // "Titre de la pièce;Statut\nThéâtre;En répétition" as a French Windows spreadsheet saves it:
  // è = 0xE8, é = 0xE9, â = 0xE2.
  const OCTETS_WINDOWS_1252 = new Uint8Array([
    ...new TextEncoder().encode('Titre de la pi'),
    0xe8,
    ...new TextEncoder().encode('ce;Statut\nTh'),
    0xe9,
    0xe2,
    ...new TextEncoder().encode('tre;En r'),
    0xe9,
    ...new TextEncoder().encode('p'),
    0xe9,
    ...new TextEncoder().encode('tition'),
  ]);

  it.each([
    ['sans réponse', undefined, MESSAGE_IMPORT_ANNULE, []],
    ['refusé', false, MESSAGE_IMPORT_ANNULE, []],
    ['accepté', true, messageImport(1), ['Théâtre']],
  ])(
    'un fichier Windows-1252 se montre lu avec ses accents avant tout enregistrement, %s',
    async (_cas, reponse, message, titres) => {
      const { stockes, local } = memoire();
      const demandes: ImportAConfirmer[] = [];
      const resultat = await importerCsv(
        {
          ...contexte(definitionCreations, local),
          ...(reponse === undefined
            ? {}
            : {
                confirmer: (demande: ImportAConfirmer) => {
                  demandes.push(demande);
                  return Promise.resolve(reponse);
                },
              }),
        },
        fichier(OCTETS_WINDOWS_1252),
      );
      expect(resultat.message).toBe(message);
      expect(stockes.map((v) => v['titre_spectacle'])).toEqual(titres);
      if (reponse !== undefined) {
        expect(demandes).toEqual([
          {
            encodage: 'windows-1252',
            apercu: [
              ['Titre de la pièce', 'Statut'],
              ['Théâtre', 'En répétition'],
            ],
            anomalies: [],
            lignes: 1,
          },
        ]);
      }
    },
  );

  it('un fichier UTF-8 sans anomalie s’importe sans question', async () => {
    const { stockes, local } = memoire();
    const confirmer = vi.fn(() => Promise.resolve(false));
    const texte = 'Titre de la pièce;Statut;Budget production\nUn;En tournée;1500';
    const resultat = await importerCsv({ ...contexte(definitionCreations, local), confirmer }, fichier(texte));
    expect(resultat.message).toBe(messageImport(1));
    expect(confirmer).not.toHaveBeenCalled();
    expect(stockes).toHaveLength(1);
  });

  it('une ligne que l’appareil maître refuse, ou à laquelle il ne répond pas, est sautée ; les autres passent', async () => {
    const texte = 'Titre de la pièce\nUn\nRefusé\nDeux\nPanne\nJamais';
    const { stockes, secondaire } = memoire((v) =>
      v['titre_spectacle'] === 'Refusé' ? 'refus' : v['titre_spectacle'] === 'Panne' ? 'panne' : undefined,
    );
    expect(await importerCsv(contexte(definitionCreations, secondaire), fichier(texte))).toEqual({
      message: messageImport(3),
      importees: 3,
      ids: expect.any(Array) as unknown,
    });
    expect(stockes.map((v) => v['titre_spectacle'])).toEqual(['Un', 'Deux', 'Jamais']);
  });

  it('dit sa progression jusqu’au total, sans redessiner à chaque ligne', async () => {
    const { secondaire } = memoire();
    const etapes: string[] = [];
    const lignes = Array.from({ length: 250 }, (_, i) => `Pièce ${String(i)}`);
    await importerCsv(
      {
        ...contexte(definitionCreations, secondaire),
        surProgression: (n, total) => etapes.push(`${String(n)} / ${String(total)}`),
      },
      fichier(['Titre de la pièce', ...lignes].join('\n')),
    );
    expect(etapes.length).toBeLessThanOrEqual(101);
    expect(etapes.at(-1)).toBe('250 / 250');
  });
});

describe('sur la base locale', () => {
  baseNeuveAChaqueEssai();

  const local = (formation: boolean) => creerAppareilLocal({ ...PRINCIPAL, formation });

  it('chaque ligne devient une fiche neuve avec son entrée CREATION ; importer deux fois crée deux fois', async () => {
    const texte = 'Titre de la pièce;Durée (min)\nLes Griots;60\nLa Pirogue;45';
    await importerCsv(contexte(definitionCreations, local(false)), fichier(texte));
    await importerCsv(contexte(definitionCreations, local(false)), fichier(texte));
    const fiches = await lireTable<Enregistrement>(definitionCreations.table);
    expect(fiches).toHaveLength(4);
    expect(new Set(fiches.map((f) => f.id)).size).toBe(4);
    expect(fiches.every((f) => f.version_enregistrement === 1 && !f.est_formation)).toBe(true);
    const journal = await lireJournal();
    expect(journal.map((e) => [e.action, e.utilisateur, e.details])).toEqual(
      Array.from({ length: 4 }, () => ['CREATION', 'alice', 'version=1']),
    );
  });

  it('le journal reste une chaîne intacte, une entrée par ligne dans l’ordre du fichier, et chaque référence est unique', async () => {
    const lignes = Array.from({ length: 300 }, (_, i) => `Pièce ${String(i)}`);
    await importerCsv(
      contexte(definitionCreations, local(false)),
      fichier(['Titre de la pièce', ...lignes].join('\n')),
    );
    const fiches = await lireTable<Enregistrement>(definitionCreations.table);
    const parId = new Map(fiches.map((f) => [`${definitionCreations.table}:${f.id}`, f.titre_spectacle]));
    expect((await lireJournal()).map((e) => parId.get(e.cible))).toEqual(lignes);
    expect(await verifierJournal()).toEqual({ intact: true, total: 300 });
    const references = fiches.map((f) => f['code_piece'] as string);
    expect(new Set(references).size).toBe(300);
    expect(references.every((r) => /^CAI-\d{4}-\d{4}$/.test(r))).toBe(true);
  });

  it('une panne de la base pendant le lot n’enregistre aucune ligne', async () => {
    await enregistrerLocal(definitionCreations.table, { titre_spectacle: 'Déjà là' }, 'alice');
    const texte = 'Titre de la pièce;Observations\nUn;\nDeux;\nTrois;';
    const panne = creerAppareilLocal(PRINCIPAL, {
      ...baseIndexedDb,
      enregistrerLot: (table, lignes, utilisateur, formation) =>
        enregistrerLot(
          table,
          lignes.map((l, i) => (i === 1 ? { ...l, observations: () => 1 } : l)) as ValeursEnregistrement[],
          utilisateur,
          formation,
        ),
    });
    expect(await importerCsv(contexte(definitionCreations, panne), fichier(texte))).toEqual({
      message: MESSAGE_ILLISIBLE,
      importees: 0,
    });
    expect(await lireTable(definitionCreations.table)).toHaveLength(1);
    expect(await verifierJournal()).toEqual({ intact: true, total: 1 });
  });

  it('en mode formation, les fiches importées sont des fiches de formation', async () => {
    await importerCsv(contexte(definitionCreations, local(true)), fichier('Titre de la pièce\nEssai'));
    const [fiche] = await lireTable<Enregistrement>(definitionCreations.table);
    expect(fiche?.est_formation).toBe(true);
  });
});

describe('aller-retour', () => {
  it('exporter puis importer redonne les valeurs : « ; », guillemets, sauts de ligne, accents, « = » en tête', async () => {
    const origine = {
      ...definitionCreations.exemples[0],
      titre_spectacle: '=HYPERLINK("http://x");"Théâtre"',
      auteur_dramaturge: 'Sony Labou Tansi; Zola "fils"',
      observations: 'Acte I\r\nActe II\nRôles : Mâ Ngalé',
      budget_montage: 1250000.5,
      duree_minutes: 75,
    };
    let octets = new Uint8Array(new ArrayBuffer(0));
    await exporterCsv(definitionCreations, [origine], {
      enregistrer: (demande) => {
        octets = base64VersOctets(demande.contenuBase64);
        return Promise.resolve({ ok: true, chemin: demande.nomFichier, message: 'ok' });
      },
    });
    const { stockes, local } = memoire();
    await importerCsv(contexte(definitionCreations, local), fichier(octets));
    const [relu] = stockes;
    for (const champ of definitionCreations.champs) {
      expect(relu?.[champ.cle], champ.cle).toEqual(origine[champ.cle as keyof typeof origine]);
    }
  });
});
