// The bench of a browser journey that restarts Chromium on the same profile, as a user closes and
// opens the browser: the built interface served and one profile folder on disk, set up before the
// file's tests and removed after them.
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, beforeAll } from 'vitest';
import { DOSSIER_DIST } from './chemins';
import { lancerChromiumPersistant } from './navigateur';
import { servirDossier, type ServeurStatique } from './serveur-statique';

export interface PosteChromium {
  /** Where the interface is served. */
  readonly adresse: string;
  /** Starts Chromium on the file's profile, which outlives each browser closed. */
  lancer: () => ReturnType<typeof lancerChromiumPersistant>;
}

/** Registers the set-up and clean-up hooks; read the fields in tests and later hooks only. */
export function preparerPosteChromium(prefixe: string): PosteChromium {
  let pret: { serveur: ServeurStatique; profil: string } | undefined;
  const poste = () => {
    if (!pret) throw new Error('Poste Chromium lu avant sa préparation (beforeAll).');
    return pret;
  };
  beforeAll(async () => {
    const [serveur, profil] = await Promise.all([
      servirDossier(DOSSIER_DIST),
      mkdtemp(join(tmpdir(), `korvel-${prefixe}-`)),
    ]);
    pret = { serveur, profil };
  });
  afterAll(async () => {
    if (!pret) return;
    await pret.serveur.arreter();
    await rm(pret.profil, { recursive: true, force: true });
  });
  return {
    get adresse() {
      return poste().serveur.adresse;
    },
    lancer: () => lancerChromiumPersistant(poste().profil),
  };
}
