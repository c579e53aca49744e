import 'fake-indexeddb/auto';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { IDBFactory } from 'fake-indexeddb';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { baseLocale, fermerBaseLocale, TABLE_PARAMETRES } from '../donnees/base-locale';
import { PARAMETRE_STRUCTURE } from '../donnees/cles-stockage';
import { lireTable } from '../donnees/lectures';
import { base64VersOctets } from '../hote/base64';
import { lireJournal } from '../journal/stockage-journal';
import { lireStructure } from '../parametres/structure';
import {
  chiffrer,
  dechiffrer,
  MESSAGE_CHIFFREMENT_ABSENT,
  MESSAGE_SAUVEGARDE_ILLISIBLE,
  type SauvegardeChiffree,
} from './enveloppe';
import { octetsEnveloppe } from './octets-enveloppe';
import { lireGeneration } from '../donnees/generation';
import { exporterSauvegarde, restaurerSauvegarde } from './sauvegarde';

const fichiers: { nomFichier: string; texte: string }[] = [];
vi.mock('../hote/enregistrer-fichier', () => ({
  enregistrerFichier: (demande: { nomFichier: string; contenuBase64: string }) => {
    fichiers.push({
      nomFichier: demande.nomFichier,
      texte: new TextDecoder().decode(base64VersOctets(demande.contenuBase64)),
    });
    return Promise.resolve({ ok: true, chemin: 'x', message: 'Fichier enregistré dans : x' });
  },
}));

const TEMOIN = join(import.meta.dirname, 'temoins', 'sauvegarde_independante.py');
const PHRASE = 'rideau rouge é';
const CREATIONS = 'creations_pieces_theatre';
const MALLES = 'costumes_decors_regie';
const TRESORERIE = 'tresorerie_scenarel';

beforeEach(() => {
  fermerBaseLocale();
  globalThis.indexedDB = new IDBFactory();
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
  it('round-trips, with a fresh salt and nonce each time and one number a line', async () => {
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
    ['a wrong phrase', (e: Record<string, unknown>) => e, 'mauvaise phrase'],
    [
      'a changed ciphertext byte',
      (e: Record<string, unknown>) => ({
        ...e,
        donnees: (e['donnees'] as number[]).map((o, i) => (i === 0 ? o ^ 1 : o)),
      }),
      PHRASE,
    ],
    [
      'a byte list holding 300',
      (e: Record<string, unknown>) => ({ ...e, iv: [300, ...(e['iv'] as number[]).slice(1)] }),
      PHRASE,
    ],
    ['iterations above ten million', (e: Record<string, unknown>) => ({ ...e, iterations: 20_000_000 }), PHRASE],
    ['iterations not whole', (e: Record<string, unknown>) => ({ ...e, iterations: 1.5 }), PHRASE],
  ])('refuses %s with the French message', async (_, alterer, phrase) => {
    const enveloppe = enveloppeOrdinaire(await chiffrer('{}', PHRASE));
    await expect(dechiffrer(JSON.stringify(alterer(enveloppe)), phrase)).rejects.toThrow(MESSAGE_SAUVEGARDE_ILLISIBLE);
  });

  it('refuses on a page without WebCrypto with the real reason, not as an unreadable file', async () => {
    vi.stubGlobal('crypto', { getRandomValues: (t: Uint8Array) => t });
    try {
      await expect(chiffrer('{}', 'phrase-longue')).rejects.toThrow(MESSAGE_CHIFFREMENT_ABSENT);
      await expect(dechiffrer('{}', 'phrase-longue')).rejects.toThrow(MESSAGE_CHIFFREMENT_ABSENT);
    } finally {
      vi.unstubAllGlobals();
    }
  });

  it('reads iterations 0 or missing as 600000', async () => {
    const enveloppe = enveloppeOrdinaire(await chiffrer('{"a":1}', PHRASE));
    expect(await dechiffrer(JSON.stringify({ ...enveloppe, iterations: 0 }), PHRASE)).toBe('{"a":1}');
    const sans = { ...enveloppe };
    delete sans['iterations'];
    expect(await dechiffrer(JSON.stringify(sans), PHRASE)).toBe('{"a":1}');
  });
});

describe('exporterSauvegarde and restaurerSauvegarde', () => {
  it('writes a file another implementation decrypts to the structure and every record', async () => {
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

  it('restores a file written by another implementation; absent tables keep their records', async () => {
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
    ['a wrong phrase', PHRASE, 'autre phrase'],
    ['a record without id in the second table', 'sans-id', PHRASE],
  ])('changes nothing on %s', async (_, cas, phrase) => {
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
