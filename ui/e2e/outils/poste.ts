// What every test file's bench shares, whatever it holds: a throwaway folder and the bench's own
// parts, set up before the file's tests and taken down after them (the file's other after-hooks
// run first, so they may still use both), and a plain error where a test reads the bench too soon.
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, beforeAll } from 'vitest';

export interface Poste<T> {
  readonly dossier: string;
  readonly materiel: T;
}

/** Registers the set-up and clean-up hooks; call the reader in tests and later hooks only. */
export function preparerPoste<T>(
  prefixe: string,
  monter: (dossier: string) => Promise<T>,
  demonter: (materiel: T) => Promise<void>,
): () => Poste<T> {
  let pret: Poste<T> | undefined;
  beforeAll(async () => {
    const dossier = await mkdtemp(join(tmpdir(), `korvel-${prefixe}-`));
    try {
      pret = { dossier, materiel: await monter(dossier) };
    } catch (erreur) {
      await rm(dossier, { recursive: true, force: true });
      throw erreur;
    }
  });
  afterAll(async () => {
    if (!pret) return;
    await demonter(pret.materiel);
    await rm(pret.dossier, { recursive: true, force: true });
  });
  return () => {
    if (!pret) throw new Error(`Poste « ${prefixe} » lu avant sa préparation (beforeAll).`);
    return pret;
  };
}
