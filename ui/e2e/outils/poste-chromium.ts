// The bench of a browser journey that restarts Chromium on the same profile, as a user closes and
// opens the browser: the built interface served and one profile folder on disk for the whole file.
import { DOSSIER_DIST } from './chemins';
import { lancerChromiumPersistant } from './navigateur';
import { preparerPoste } from './poste';
import { servirDossier } from './serveur-statique';

export interface PosteChromium {
  /** Where the interface is served. */
  readonly adresse: string;
  /** Starts Chromium on the file's profile, which outlives each browser closed. */
  lancer: () => ReturnType<typeof lancerChromiumPersistant>;
}

/** Registers the set-up and clean-up hooks; read the fields in tests and later hooks only. */
export function preparerPosteChromium(prefixe: string): PosteChromium {
  const poste = preparerPoste(
    prefixe,
    () => servirDossier(DOSSIER_DIST),
    (serveur) => serveur.arreter(),
  );
  return {
    get adresse() {
      return poste().materiel.adresse;
    },
    lancer: () => lancerChromiumPersistant(poste().dossier),
  };
}
