// The bench of a journey with team members' devices: the real local network server on loopback,
// holding the team's data in the file's throwaway folder, and one Chromium for the devices' pages.
import type { Browser } from 'playwright-core';
import { demarrerEquipeLan, type DonneesEquipe, type EquipeLan } from './equipe-lan';
import { lancerChromium } from './navigateur';
import { preparerPoste } from './poste';

export interface PosteEquipe {
  readonly equipe: EquipeLan;
  readonly navigateur: Browser;
}

/** Registers the set-up and clean-up hooks; read the fields in tests and later hooks only. */
export function preparerPosteEquipe(prefixe: string, donnees: DonneesEquipe): PosteEquipe {
  const poste = preparerPoste(
    prefixe,
    async (dossier) => {
      const [equipe, navigateur] = await Promise.all([demarrerEquipeLan(donnees, dossier), lancerChromium()]);
      return { equipe, navigateur };
    },
    async ({ equipe, navigateur }) => {
      await navigateur.close();
      await equipe.fermer();
    },
  );
  return {
    get equipe() {
      return poste().materiel.equipe;
    },
    get navigateur() {
      return poste().materiel.navigateur;
    },
  };
}
