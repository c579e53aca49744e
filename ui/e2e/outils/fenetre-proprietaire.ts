// The real window on a profile of its own, entered as the owner: where most window journeys start.
// The profile's folders are the mapped Windows ones, so that files saved by the host land inside it.
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { entrerCommeProprietaireFenetre } from './compte';
import { demarrerAffichage, ouvrirProgramme, type Affichage, type SessionFenetre } from './fenetre';

export interface FenetreProprietaire {
  readonly fenetre: SessionFenetre;
  readonly affichage: Affichage;
  readonly dossier: string;
  fermer: () => Promise<void>;
}

/** `environnement` adds variables of the journey's own, given the profile's folder. */
export async function ouvrirFenetreProprietaire(
  prefixe: string,
  environnement: (dossier: string) => Record<string, string> = () => ({}),
): Promise<FenetreProprietaire> {
  const affichage = await demarrerAffichage();
  const dossier = await mkdtemp(join(tmpdir(), prefixe));
  const fenetre = await ouvrirProgramme({
    affichage,
    environnement: {
      LOCALAPPDATA: join(dossier, 'local'),
      USERPROFILE: join(dossier, 'profil'),
      TMPDIR: dossier,
      ...environnement(dossier),
    },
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
