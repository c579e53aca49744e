// The bench every real-window test file starts from: a virtual display and a throwaway folder
// standing for the user's profile, for the whole file.
import { join } from 'node:path';
import { demarrerAffichage, type Affichage } from './fenetre';
import { preparerPoste } from './poste';

export interface PosteFenetre {
  readonly affichage: Affichage;
  readonly dossier: string;
  // The program's profile folders, inside `dossier`.
  readonly environnement: Readonly<Record<string, string>>;
}

/** The program's profile folders inside `dossier`: the mapped Windows ones, so that files saved by the host land there. */
export const environnementProfil = (dossier: string): Record<string, string> => ({
  LOCALAPPDATA: join(dossier, 'local'),
  USERPROFILE: join(dossier, 'profil'),
  TMPDIR: dossier,
});

/** Registers the set-up and clean-up hooks; read the fields in tests and later hooks only. */
export function preparerPosteFenetre(prefixe: string): PosteFenetre {
  const poste = preparerPoste(
    prefixe,
    () => demarrerAffichage(),
    (affichage) => affichage.arreter(),
  );
  return {
    get affichage() {
      return poste().materiel;
    },
    get dossier() {
      return poste().dossier;
    },
    get environnement() {
      return environnementProfil(poste().dossier);
    },
  };
}
