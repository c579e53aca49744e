// The real window on a profile of its own, entered as the owner: where most window journeys start.
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, beforeAll } from 'vitest';
import { entrerCommeProprietaireFenetre } from './compte';
import { demarrerAffichage, ouvrirProgramme, type Affichage, type SessionFenetre } from './fenetre';
import { environnementProfil } from './poste-fenetre';

export interface FenetreProprietaire {
  readonly fenetre: SessionFenetre;
  readonly affichage: Affichage;
  readonly dossier: string;
  fermer: () => Promise<void>;
}

export interface OptionsFenetreProprietaire {
  // Another build of the window (the update-test one); the program itself by default.
  readonly programme?: string;
  // Added to the profile's folders, given the profile's folder: the program's test hooks, say.
  readonly environnement?: (dossier: string) => Record<string, string>;
}

export async function ouvrirFenetreProprietaire(
  prefixe: string,
  { programme, environnement = () => ({}) }: OptionsFenetreProprietaire = {},
): Promise<FenetreProprietaire> {
  const affichage = await demarrerAffichage();
  const dossier = await mkdtemp(join(tmpdir(), prefixe));
  const fenetre = await ouvrirProgramme({
    affichage,
    programme,
    environnement: { ...environnementProfil(dossier), ...environnement(dossier) },
  });
  await entrerCommeProprietaireFenetre(fenetre);
  return {
    fenetre,
    affichage,
    dossier,
    fermer: async () => {
      await fenetre.fermer();
      await affichage.arreter();
      await rm(dossier, { recursive: true, force: true });
    },
  };
}

/**
 * Opens the owner's window before the file's tests and closes it after them; `ouverte` hands the
 * window to the file's own variables as soon as it is open.
 */
export function preparerFenetreProprietaire(
  prefixe: string,
  ouverte: (fenetre: FenetreProprietaire) => void,
  options?: OptionsFenetreProprietaire,
): void {
  let courante: FenetreProprietaire | undefined;
  beforeAll(async () => {
    courante = await ouvrirFenetreProprietaire(prefixe, options);
    ouverte(courante);
  });
  afterAll(async () => {
    await courante?.fermer();
  });
}
