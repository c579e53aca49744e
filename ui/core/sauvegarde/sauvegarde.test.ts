import 'fake-indexeddb/auto';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { baseLocale, TABLE_PARAMETRES } from '../donnees/base-locale';
import { PARAMETRE_STRUCTURE } from '../donnees/cles-stockage';
import { lireTable } from '../donnees/lectures';
import { lireJournal } from '../journal/stockage-journal';
import { lireStructure } from '../parametres/structure';
import {
  chiffrer,
  dechiffrer,
  MESSAGE_CHIFFREMENT_ABSENT,
  MESSAGE_SAUVEGARDE_ILLISIBLE,
  type SauvegardeChiffree,
} from './enveloppe';
import { octetsEnveloppe, type ChampsEnveloppe } from './octets-enveloppe';
import { lireGeneration } from '../donnees/generation';
import { exporterSauvegarde, restaurerSauvegarde } from './sauvegarde';
import { baseNeuveAChaqueEssai } from '../donnees/base-neuve-essai';

const fichiers: { nomFichier: string; texte: string }[] = [];
vi.mock('../hote/enregistrer-fichier', () => ({
  enregistrerOctets: (demande: { nomFichier: string; octets: Uint8Array }) => {
    fichiers.push({ nomFichier: demande.nomFichier, texte: new TextDecoder().decode(demande.octets) });
    return Promise.resolve({ ok: true, chemin: 'x', message: 'Fichier enregistré dans : x' });
  },
}));

const TEMOIN = join(import.meta.dirname, 'temoins', 'sauvegarde_independante.py');
const PHRASE = 'rideau rouge é';
const CREATIONS = 'creations_pieces_theatre';
const MALLES = 'costumes_decors_regie';
const TRESORERIE = 'tresorerie_scenarel';

baseNeuveAChaqueEssai();

beforeEach(() => {
  fichiers.length = 0;
});

async function poser(table: string, ...liste: Record<string, unknown>[]): Promise<void> {
  const base = await baseLocale();
  for (const enregistrement of liste) await base.put(table, enregistrement);
}

async function etatBase(): Promise<unknown> {
  const base = await baseLocale();
  return {
    creations: await lireTable(CREATIONS),
    malles: await lireTable(MALLES),
    tresorerie: await lireTable(TRESORERIE),
    structure: (await base.get(TABLE_PARAMETRES, PARAMETRE_STRUCTURE)) as unknown,
    journal: (await lireJournal()).length,
  };
}

const texteEnveloppe = (enveloppe: SauvegardeChiffree) => new TextDecoder().decode(octetsEnveloppe(enveloppe));

// The envelope as the general serializer sees it: byte lists as plain arrays of numbers.
function enveloppeOrdinaire(enveloppe: SauvegardeChiffree): Record<string, unknown> {
  return { ...enveloppe, sel: [...enveloppe.sel], iv: [...enveloppe.iv], donnees: [...enveloppe.donnees] };
}

function fichierTemporaire(texte: string): string {
  const chemin = join(mkdtempSync(join(tmpdir(), 'korvel-sauvegarde-')), 'f.json');
  writeFileSync(chemin, texte);
  return chemin;
}

describe('enveloppe', () => {
  it('fait l’aller-retour, avec un sel et un nonce neufs à chaque fois et un nombre par ligne', async () => {
    const a = await chiffrer('{"x":"é"}', PHRASE);
    const b = await chiffrer('{"x":"é"}', PHRASE);
    expect(a.sel).toHaveLength(16);
    expect(a.iv).toHaveLength(12);
    expect(a.sel).not.toEqual(b.sel);
    const texte = texteEnveloppe(a);
    expect(texte).toBe(JSON.stringify(enveloppeOrdinaire(a), null, 2));
    expect(await dechiffrer(texte, PHRASE)).toBe('{"x":"é"}');
  });

  it.each([
    ['une mauvaise phrase', (e: Record<string, unknown>) => e, 'mauvaise phrase'],
    [
      'un octet chiffré modifié',
      (e: Record<string, unknown>) => ({
        ...e,
        donnees: (e['donnees'] as number[]).map((o, i) => (i === 0 ? o ^ 1 : o)),
      }),
      PHRASE,
    ],
    [
      'une liste d’octets contenant 300',
      (e: Record<string, unknown>) => ({ ...e, iv: [300, ...(e['iv'] as number[]).slice(1)] }),
      PHRASE,
    ],
    [
      'des itérations au-delà de dix millions',
      (e: Record<string, unknown>) => ({ ...e, iterations: 20_000_000 }),
      PHRASE,
    ],
    ['des itérations non entières', (e: Record<string, unknown>) => ({ ...e, iterations: 1.5 }), PHRASE],
  ])('refuse %s avec le message en français', async (_, alterer, phrase) => {
    const enveloppe = enveloppeOrdinaire(await chiffrer('{}', PHRASE));
    await expect(dechiffrer(JSON.stringify(alterer(enveloppe)), phrase)).rejects.toThrow(MESSAGE_SAUVEGARDE_ILLISIBLE);
  });

  it('refuse sur une page sans WebCrypto en disant la vraie raison, pas comme un fichier illisible', async () => {
    vi.stubGlobal('crypto', { getRandomValues: (t: Uint8Array) => t });
    try {
      await expect(chiffrer('{}', 'phrase-longue')).rejects.toThrow(MESSAGE_CHIFFREMENT_ABSENT);
      await expect(dechiffrer('{}', 'phrase-longue')).rejects.toThrow(MESSAGE_CHIFFREMENT_ABSENT);
    } finally {
      vi.unstubAllGlobals();
    }
  });

  it('lit des itérations à 0 ou absentes comme 600000', async () => {
    const enveloppe = enveloppeOrdinaire(await chiffrer('{"a":1}', PHRASE));
    expect(await dechiffrer(JSON.stringify({ ...enveloppe, iterations: 0 }), PHRASE)).toBe('{"a":1}');
    const sans = { ...enveloppe };
    delete sans['iterations'];
    expect(await dechiffrer(JSON.stringify(sans), PHRASE)).toBe('{"a":1}');
  });
});

// A backup as the program's earlier writers laid it out, kept byte for byte: stored backups and
// older versions of the program read exactly these bytes.
const ANCIEN_FICHIER = readFileSync(join(import.meta.dirname, 'temoins', 'sauvegarde-ancien-ecrivain.korvel.json'));

function champsLus(texte: string): ChampsEnveloppe {
  const lu = JSON.parse(texte) as Omit<ChampsEnveloppe, 'sel' | 'iv' | 'donnees'> & Record<string, number[]>;
  return {
    ...lu,
    sel: Uint8Array.from(lu['sel'] ?? []),
    iv: Uint8Array.from(lu['iv'] ?? []),
    donnees: Uint8Array.from(lu['donnees'] ?? []),
  };
}

describe('fichier d’un écrivain précédent', () => {
  it('est réécrit octet pour octet, puis relu par un lecteur indépendant et restauré', async () => {
    const reecrit = octetsEnveloppe(champsLus(ANCIEN_FICHIER.toString('utf8')));
    expect(reecrit).toEqual(new Uint8Array(ANCIEN_FICHIER));

    const texte = new TextDecoder().decode(reecrit);
    const clair = execFileSync('python3', [TEMOIN, 'dechiffrer', fichierTemporaire(texte), PHRASE], {
      encoding: 'utf8',
    });
    expect(clair).toBe(await dechiffrer(texte, PHRASE));
    expect(await restaurerSauvegarde(texte, PHRASE, 'alice')).toBe(
      'Sauvegarde restaurée : 1 module(s), 2 fiche(s), 1 membre(s) de la troupe.',
    );
    expect((await lireTable(CREATIONS)).map((fiche) => (fiche as { titre: string }).titre)).toEqual([
      'Médée [acte I], « reprise »',
      'Antigone',
    ]);
    expect((await lireStructure()).nomOrganisme).toBe('Compagnie Écarlate');
  });
});

describe('exporterSauvegarde et restaurerSauvegarde', () => {
  it('écrit un fichier qu’une autre implémentation déchiffre en la structure et chaque fiche', async () => {
    await poser(CREATIONS, { id: 'c1', titre: 'Antigone', est_formation: true, version_enregistrement: 2 });
    await poser(MALLES, { id: 'm1', designation: 'Cape' });
    const resultat = await exporterSauvegarde(PHRASE);
    expect(resultat.message).toBe('Sauvegarde chiffrée AES-256-GCM créée. Fichier enregistré dans : x');
    const [{ nomFichier, texte }] = fichiers as [{ nomFichier: string; texte: string }];
    expect(nomFichier).toMatch(/^the-sauvegarde-\d{13}\.korvel\.json$/);
    expect(Object.keys(JSON.parse(texte) as object)).toEqual([
      'version',
      'algorithme',
      'kdf',
      'iterations',
      'sel',
      'iv',
      'donnees',
    ]);

    const clair = execFileSync('python3', [TEMOIN, 'dechiffrer', fichierTemporaire(texte), PHRASE], {
      encoding: 'utf8',
    });
    const contenu = JSON.parse(clair) as Record<string, unknown>;
    expect(Object.keys(contenu).slice(0, 3)).toEqual(['application', 'exporte_le', 'structure']);
    expect(contenu['structure']).toEqual(await lireStructure());
    expect(contenu[CREATIONS]).toEqual(await lireTable(CREATIONS));
    expect(contenu[MALLES]).toEqual([{ id: 'm1', designation: 'Cape' }]);
  });

  it('compte à part les membres de la troupe restaurés : ils ne sont pas un module', async () => {
    const contenu = {
      structure: { nomOrganisme: 'Compagnie restaurée' },
      [CREATIONS]: [{ id: 'c1', titre: 'Médée' }],
      membres_troupe: [
        { id: 'm1', nom: 'Awa' },
        { id: 'm2', nom: 'Jean' },
      ],
    };
    const fichier = execFileSync('python3', [TEMOIN, 'chiffrer', PHRASE], {
      input: JSON.stringify(contenu),
      encoding: 'utf8',
    });
    expect(await restaurerSauvegarde(fichier, PHRASE, 'alice')).toBe(
      'Sauvegarde restaurée : 1 module(s), 1 fiche(s), 2 membre(s) de la troupe.',
    );
    expect(await lireTable('membres_troupe')).toEqual(contenu.membres_troupe);
  });

  it('restaure un fichier écrit par une autre implémentation ; les tables absentes gardent leurs fiches', async () => {
    await poser(CREATIONS, { id: 'ancienne' });
    await poser(TRESORERIE, { id: 't1', libelle: 'garde' });
    const contenu = {
      application: 'x',
      exporte_le: 'x',
      structure: { nomOrganisme: 'Compagnie restaurée' },
      [CREATIONS]: [{ id: 'c1', titre: 'Médée' }],
      [MALLES]: [],
    };
    const fichier = execFileSync('python3', [TEMOIN, 'chiffrer', PHRASE], {
      input: JSON.stringify(contenu),
      encoding: 'utf8',
    });
    expect(await restaurerSauvegarde(fichier, PHRASE, 'alice')).toBe('Sauvegarde restaurée : 2 module(s), 1 fiche(s).');
    expect(await lireTable(CREATIONS)).toEqual([{ id: 'c1', titre: 'Médée' }]);
    expect(await lireTable(TRESORERIE)).toEqual([{ id: 't1', libelle: 'garde' }]);
    expect((await lireStructure()).nomOrganisme).toBe('Compagnie restaurée');
    // Each restore starts a new data generation, which the team's devices see in the snapshot.
    expect(await lireGeneration()).toBe(1);
    await restaurerSauvegarde(fichier, PHRASE, 'alice');
    expect(await lireGeneration()).toBe(2);
    expect((await lireJournal()).at(-1)).toMatchObject({
      utilisateur: 'alice',
      action: 'RESTAURATION_SAUVEGARDE',
      cible: 'base_locale',
      details: 'tables=2;lignes=1',
    });
  });

  it.each([
    ['une mauvaise phrase', PHRASE, 'autre phrase'],
    ['une fiche sans id dans la seconde table', 'sans-id', PHRASE],
  ])('ne change rien sur %s', async (_, cas, phrase) => {
    await poser(CREATIONS, { id: 'c0' });
    await poser(MALLES, { id: 'm0' });
    await poser(TABLE_PARAMETRES, { cle: PARAMETRE_STRUCTURE, valeur: { nomOrganisme: 'Avant' } });
    const contenu = {
      structure: { nomOrganisme: 'Après' },
      [CREATIONS]: [{ id: 'c1' }],
      [MALLES]: cas === 'sans-id' ? [{ id: 'm1' }, { designation: 'sans id' }] : [],
    };
    const fichier = texteEnveloppe(await chiffrer(JSON.stringify(contenu), PHRASE));
    const avant = await etatBase();
    await expect(restaurerSauvegarde(fichier, phrase, 'alice')).rejects.toThrow(MESSAGE_SAUVEGARDE_ILLISIBLE);
    expect(await etatBase()).toEqual(avant);
  });
});
