import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { ed25519 } from '@noble/curves/ed25519.js';
import { spawnSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { mkdir, mkdtemp, readFile, readdir, rm, stat, symlink, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { journalNouveautes } from '../updates/journal-nouveautes';
import {
  decoderBase64Url,
  lireManifeste,
  MESSAGE_EMPREINTE_INVALIDE,
  MESSAGE_SIGNATURE_REFUSEE,
  verifierManifeste,
  type ManifesteMaj,
} from '../updates/manifeste';
import { lireCleSecrete, publiqueDe, RACINE_PROJET } from './cles-maj';
import { commandeCleMaj, commandePublier, type Sorties } from './commandes';
import { preparerPublication } from './publication-maj';

let dossier: string;
let lignes: string[];
let erreurs: string[];
const sorties: Sorties = { ecrire: (l) => lignes.push(l), erreur: (l) => erreurs.push(l) };

beforeEach(async () => {
  dossier = await mkdtemp(join(tmpdir(), 'korvel-publication-'));
  lignes = [];
  erreurs = [];
});
afterEach(async () => {
  await rm(dossier, { recursive: true, force: true });
});

async function nouvelleCle(nom: string): Promise<{ chemin: string; publique: string }> {
  const chemin = join(dossier, nom);
  expect(await commandeCleMaj([chemin], sorties)).toBe(0);
  return { chemin, publique: lignes.at(-1) ?? '' };
}

function installeur(taille = 4096, debut = 'MZ'): Buffer {
  const octets = Buffer.alloc(taille, 0x5a);
  octets.write(debut, 0, 'latin1');
  return octets;
}

// A project as the maker has it: a signing key among the trusted ones, 2.0.9 published last, and
// the release notes of the project, whose newest entry is 2.1.0.
async function projet(): Promise<{ args: (champs?: Record<string, string>) => string[]; registre: string }> {
  const cle = await nouvelleCle('cle.json');
  const autre = await nouvelleCle('autre.json');
  const reglages = join(dossier, 'mises-a-jour.json');
  await writeFile(
    reglages,
    JSON.stringify({ clesVerificationMaj: [autre.publique, cle.publique], cheminTelechargements: '/telechargements/' }),
  );
  const registre = join(dossier, 'publications.json');
  const ancienne = { version: '2.0.9', version_code: 209, plateforme: 'windows', sha256_binaire: '', publiee_le: '' };
  await writeFile(registre, JSON.stringify({ publications: [ancienne] }));
  await writeFile(join(dossier, 'setup.exe'), installeur());
  const args = (champs: Record<string, string> = {}) =>
    Object.entries({
      installeur: join(dossier, 'setup.exe'),
      version: '2.1.0',
      code: '210',
      cle: cle.chemin,
      sortie: join(dossier, 'sortie'),
      reglages,
      registre,
      ...champs,
    }).flatMap(([cleArg, valeur]) => [`--${cleArg}`, valeur]);
  return { args, registre };
}

const lireJson = async (chemin: string): Promise<unknown> => JSON.parse(await readFile(chemin, 'utf8'));

describe('scripts/publier', () => {
  it('fait un dossier dont le manifeste passe la vérification de la page, et le note au registre', async () => {
    const { args, registre } = await projet();
    expect(await commandePublier(args(), sorties)).toBe(0);
    expect(erreurs).toEqual([]);

    const sortie = join(dossier, 'sortie');
    expect((await readdir(sortie)).sort()).toEqual(['KORVEL_scenarel_v2.1.0.exe', 'manifeste.json']);
    const publie = await readFile(join(sortie, 'KORVEL_scenarel_v2.1.0.exe'));
    expect(publie.equals(installeur())).toBe(true);
    const brut = (await lireJson(join(sortie, 'manifeste.json'))) as Record<string, unknown>;
    const manifeste = lireManifeste(brut) ?? {};
    const { clesVerificationMaj } = (await lireJson(join(dossier, 'mises-a-jour.json'))) as {
      clesVerificationMaj: string[];
    };
    expect(verifierManifeste(manifeste, clesVerificationMaj)).toEqual({ valide: true });
    expect(manifeste).toMatchObject({
      ok: true,
      slug: 'scenarel',
      latest_version: '2.1.0',
      version_code: 210,
      statut_certification: 'CERTIFIEE_100_POURCENT',
      sha256_binaire: createHash('sha256').update(publie).digest('hex'),
      size_bytes: publie.length,
      platform: 'windows',
      filename: 'KORVEL_scenarel_v2.1.0.exe',
      download_url: 'https://www.korvel.cg/telechargements/KORVEL_scenarel_v2.1.0.exe',
    });
    expect(brut['notes']).toEqual(journalNouveautes.versions.find((v) => v.version === '2.1.0'));
    const { publications } = (await lireJson(registre)) as { publications: { version: string }[] };
    expect(publications.map((p) => p.version)).toEqual(['2.0.9', '2.1.0']);
  });

  it('un octet changé de la version, de l’empreinte ou de la signature fait refuser le manifeste', async () => {
    const { args } = await projet();
    expect(await commandePublier(args(), sorties)).toBe(0);
    const manifeste = lireManifeste(await lireJson(join(dossier, 'sortie', 'manifeste.json'))) ?? {};
    const { clesVerificationMaj } = (await lireJson(join(dossier, 'mises-a-jour.json'))) as {
      clesVerificationMaj: string[];
    };
    const signature = decoderBase64Url(manifeste.signature_ed25519_v2 ?? '') ?? new Uint8Array();
    signature[10] = (signature[10] ?? 0) ^ 1;
    const empreinte = manifeste.sha256_binaire ?? '';
    const cas: [string, ManifesteMaj, string][] = [
      ['version', { ...manifeste, latest_version: '2.1.1' }, MESSAGE_SIGNATURE_REFUSEE],
      ['code de version', { ...manifeste, version_code: 211 }, MESSAGE_SIGNATURE_REFUSEE],
      [
        'empreinte',
        { ...manifeste, sha256_binaire: `${empreinte.slice(0, -1)}${empreinte.endsWith('0') ? '1' : '0'}` },
        MESSAGE_SIGNATURE_REFUSEE,
      ],
      ['empreinte tronquée', { ...manifeste, sha256_binaire: empreinte.slice(1) }, MESSAGE_EMPREINTE_INVALIDE],
      [
        'signature',
        { ...manifeste, signature_ed25519_v2: Buffer.from(signature).toString('base64url') },
        MESSAGE_SIGNATURE_REFUSEE,
      ],
    ];
    for (const [nom, modifie, raison] of cas) {
      expect(verifierManifeste(modifie, clesVerificationMaj), nom).toEqual({ valide: false, raison });
    }
  });

  it('refuse sans rien écrire', async () => {
    const { args, registre } = await projet();
    const etranger = await nouvelleCle('etrangere.json');
    await writeFile(join(dossier, 'archive.zip'), installeur(4096, 'PK'));
    await writeFile(join(dossier, 'court.exe'), installeur(1023));
    const registreAvec = async (version: string, code: number) => {
      const chemin = join(dossier, `publications-${version}-${String(code)}.json`);
      const derniere = { version, version_code: code, plateforme: 'windows', sha256_binaire: '', publiee_le: '' };
      await writeFile(chemin, JSON.stringify({ publications: [derniere] }));
      return chemin;
    };
    const avant = await readFile(registre, 'utf8');
    const cas: [Record<string, string>, string][] = [
      [
        { registre: await registreAvec('2.1.0', 200) },
        'la version 2.1.0 n’est pas plus récente que la dernière publiée (2.1.0).',
      ],
      [
        { registre: await registreAvec('2.0.9', 210) },
        'le code de version 210 n’est pas plus grand que le dernier publié (210).',
      ],
      [{ code: '2.1' }, 'code de version « 2.1 » illisible : un nombre entier positif.'],
      [{ installeur: join(dossier, 'archive.zip') }, 'l’installeur n’est pas un programme Windows'],
      [{ installeur: join(dossier, 'court.exe') }, 'l’installeur n’est pas un programme Windows'],
      [
        { cle: etranger.chemin },
        'cette clé privée ne correspond à aucune des clés publiques de config/mises-a-jour.json.',
      ],
      [
        { version: '2.1.1', code: '211' },
        'la version 2.1.1 n’est pas celle de la construction (config/identite.json dit 2.1.0).',
      ],
      [{ plateforme: 'android' }, 'plateforme « android » inconnue : seule « windows » se publie.'],
    ];
    for (const [champs, raison] of cas) {
      erreurs = [];
      expect(await commandePublier(args(champs), sorties), raison).toBe(1);
      expect(erreurs).toHaveLength(1);
      expect(erreurs[0]).toContain(`Publication refusée : ${raison}`);
    }
    await expect(stat(join(dossier, 'sortie'))).rejects.toThrow();
    expect(await readFile(registre, 'utf8')).toBe(avant);

    // What the library refuses before the command's own checks can: a version without its entry in
    // the release notes, a version that is not three numbers.
    const demande = {
      installeur: installeur(),
      versionCode: 220,
      plateforme: 'windows',
      cleSecrete: new Uint8Array(32),
      reglages: { clesVerificationMaj: [publiqueDe(new Uint8Array(32))], cheminTelechargements: '/' },
      registre: { publications: [] },
    };
    const refusees: [string, string][] = [
      ['2.2.0', 'aucune note de version 2.2.0 dans ui/updates/journal-nouveautes.ts'],
      ['v2.1.0', 'version « v2.1.0 » illisible : trois nombres séparés par des points.'],
    ];
    for (const [version, raison] of refusees) {
      expect(() => preparerPublication({ ...demande, version })).toThrow(`Publication refusée : ${raison}`);
    }

    // A folder that already holds files is not the place of a new release either.
    await mkdir(join(dossier, 'sortie'));
    await writeFile(join(dossier, 'sortie', 'ancien.exe'), 'x');
    expect(await commandePublier(args(), sorties)).toBe(1);
    expect(erreurs.at(-1)).toMatch(/n’est pas vide/);
    expect(await readdir(join(dossier, 'sortie'))).toEqual(['ancien.exe']);
  });
});

describe('scripts/cle-maj', () => {
  it('écrit une clé lisible par son seul propriétaire et affiche sa moitié publique', async () => {
    const { chemin, publique } = await nouvelleCle('cle.json');
    expect(publique).toMatch(/^[A-Za-z0-9_-]{43}$/);
    const secrete = await lireCleSecrete(chemin);
    expect(publiqueDe(secrete)).toBe(publique);
    expect(Buffer.from(ed25519.getPublicKey(secrete)).toString('base64url')).toBe(publique);
    expect((await stat(chemin)).mode & 0o777).toBe(0o600);
  });

  it('refuse d’écrire dans le projet ou par-dessus une clé', async () => {
    const existante = await nouvelleCle('cle.json');
    const contenu = await readFile(existante.chemin, 'utf8');
    await symlink(join(RACINE_PROJET, 'ui'), join(dossier, 'lien-vers-le-projet'));
    const cas: [string, RegExp][] = [
      [join(RACINE_PROJET, 'config', 'cle-maj.json'), /est dans le projet/],
      [join(RACINE_PROJET, 'inexistant', 'profond', 'cle.json'), /est dans le projet/],
      [join(dossier, 'lien-vers-le-projet', 'cle.json'), /est dans le projet/],
      [existante.chemin, /existe déjà et n’est jamais remplacé/],
    ];
    for (const [chemin, motif] of cas) {
      erreurs = [];
      expect(await commandeCleMaj([chemin], sorties), chemin).toBe(1);
      expect(erreurs.join(' ')).toMatch(motif);
    }
    expect(await readFile(existante.chemin, 'utf8')).toBe(contenu);
    await expect(stat(join(RACINE_PROJET, 'config', 'cle-maj.json'))).rejects.toThrow();
    await expect(stat(join(RACINE_PROJET, 'ui', 'cle.json'))).rejects.toThrow();
  });

  it('les scripts du projet lancent les commandes sous Node', () => {
    const cle = join(dossier, 'par-le-script.json');
    const creee = spawnSync(join(RACINE_PROJET, 'scripts', 'cle-maj'), [cle], { encoding: 'utf8' });
    expect(creee.status).toBe(0);
    expect(creee.stdout.trim().split('\n').at(-1)).toMatch(/^[A-Za-z0-9_-]{43}$/);
    const sansArguments = spawnSync(join(RACINE_PROJET, 'scripts', 'publier'), [], { encoding: 'utf8' });
    expect(sansArguments.status).toBe(1);
    expect(sansArguments.stderr).toMatch(/^Usage : scripts\/publier --installeur/);
  });
});
