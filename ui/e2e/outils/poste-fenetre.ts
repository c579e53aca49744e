// The bench every real-window test file starts from: a virtual display and a throwaway folder
// standing for the user's profile, set up before the file's tests and removed after them (its
// other after-hooks run first, so they may still use both).
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, beforeAll } from 'vitest';
import { demarrerAffichage, type Affichage } from './fenetre';

export interface PosteFenetre {
  readonly affichage: Affichage;
  readonly dossier: string;
  // The program's profile folders, inside `dossier`.
  readonly environnement: Readonly<Record<string, string>>;
}

/** Registers the set-up and clean-up hooks; read the fields in tests and later hooks only. */
export function preparerPosteFenetre(prefixe: string): PosteFenetre {
  let pret: PosteFenetre | undefined;
  const poste = (): PosteFenetre => {
    if (!pret) throw new Error('Poste de fenêtre lu avant sa préparation (beforeAll).');
    return pret;
  };
  beforeAll(async () => {
    const affichage = await demarrerAffichage();
    const dossier = await mkdtemp(join(tmpdir(), `korvel-${prefixe}-`));
    const environnement = {
      LOCALAPPDATA: join(dossier, 'local'),
      USERPROFILE: join(dossier, 'profil'),
      TMPDIR: dossier,
    };
    pret = { affichage, dossier, environnement };
  });
  afterAll(async () => {
    if (!pret) return;
    await pret.affichage.arreter();
    await rm(pret.dossier, { recursive: true, force: true });
  });
  return {
    get affichage() {
      return poste().affichage;
    },
    get dossier() {
      return poste().dossier;
    },
    get environnement() {
      return poste().environnement;
    },
  };
}
