// The built interface served from disk and opened in Chromium: the set-up every browser journey shares.
import type { Browser, Page } from 'playwright-core';
import { lancerChromium, lancerChromiumPersistant } from './navigateur';
import { servirDossier, type ServeurStatique } from './serveur-statique';
import { DOSSIER_DIST } from './chemins';

export interface InterfaceServie {
  navigateur: Browser;
  serveur: ServeurStatique;
  fermer: () => Promise<void>;
}

export async function servirInterface(): Promise<InterfaceServie> {
  const [navigateur, serveur] = await Promise.all([lancerChromium(), servirDossier(DOSSIER_DIST)]);
  return {
    navigateur,
    serveur,
    fermer: async () => {
      await navigateur.close();
      await serveur.arreter();
    },
  };
}

export interface PageInterface {
  page: Page;
  // Page errors, for the journey to check where it sees fit.
  erreurs: string[];
  fermer: () => Promise<void>;
}

// One desktop-sized page on a profile kept on disk, so that IndexedDB behaves as it does for a user.
export async function ouvrirInterfacePersistante(): Promise<PageInterface> {
  const [navigateur, serveur] = await Promise.all([lancerChromiumPersistant(), servirDossier(DOSSIER_DIST)]);
  const page = await navigateur.contexte.newPage();
  const erreurs: string[] = [];
  page.on('pageerror', (erreur) => erreurs.push(erreur.message));
  await page.setViewportSize({ width: 1280, height: 900 });
  await page.goto(serveur.adresse);
  return {
    page,
    erreurs,
    fermer: async () => {
      await navigateur.fermer();
      await serveur.arreter();
    },
  };
}
