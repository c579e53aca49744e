import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { execFileSync, spawnSync } from 'node:child_process';
import { copyFile, mkdir, mkdtemp, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { nouvelleCle, RACINE_PROJET } from './cles-maj';

// The check of the test command, run on a small repository of its own.
let depot: string;

beforeEach(async () => {
  depot = await mkdtemp(join(tmpdir(), 'korvel-depot-'));
  await mkdir(join(depot, 'scripts'));
  await mkdir(join(depot, 'ui', 'updates'), { recursive: true });
  await copyFile(
    join(RACINE_PROJET, 'scripts', 'verifier-cles-privees'),
    join(depot, 'scripts', 'verifier-cles-privees'),
  );
  execFileSync('git', ['init', '-q'], { cwd: depot });
});
afterEach(async () => {
  await rm(depot, { recursive: true, force: true });
});

async function verifier(fichiers: Record<string, string>): Promise<{ code: number | null; erreur: string }> {
  for (const [chemin, contenu] of Object.entries(fichiers)) {
    await mkdir(join(depot, chemin, '..'), { recursive: true });
    await writeFile(join(depot, chemin), contenu);
  }
  execFileSync('git', ['add', '-A'], { cwd: depot });
  const issue = spawnSync(join(depot, 'scripts', 'verifier-cles-privees'), { cwd: depot, encoding: 'utf8' });
  return { code: issue.status, erreur: issue.stderr };
}

const pem = () => execFileSync('openssl', ['genpkey', '-algorithm', 'ed25519'], { encoding: 'utf8' });
const cleMaj = () => JSON.stringify(nouvelleCle(), null, 2);

describe('aucune clé privée dans le dépôt', () => {
  it.each([
    ['la clé des essais seule', { 'ui/updates/cle-essai-maj.json': cleMaj(), 'lisezmoi.md': 'secrete' }, []],
    ['une clé de scripts/cle-maj', { 'config/cle-maj.json': cleMaj() }, ['config/cle-maj.json']],
    ['une clé PEM', { 'host/tests/cle.pem': pem() }, ['host/tests/cle.pem']],
    [
      'une copie de la clé des essais ailleurs',
      { 'ui/updates/cle-essai-maj.json': cleMaj(), 'ui/e2e/copie.json': cleMaj() },
      ['ui/e2e/copie.json'],
    ],
  ])('%s', async (_nom, fichiers, refusees) => {
    const { code, erreur } = await verifier(fichiers);
    expect(code).toBe(refusees.length === 0 ? 0 : 1);
    for (const fichier of refusees) expect(erreur).toContain(fichier);
  });
});
