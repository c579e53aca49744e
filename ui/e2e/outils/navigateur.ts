// Debian's Chromium driven by playwright-core, with the flags this offline machine needs.
import { chromium, type Browser, type BrowserContext } from 'playwright-core';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const CHROMIUM = process.env.KORVEL_CHROMIUM ?? '/usr/bin/chromium';
const DRAPEAUX = [
  '--no-sandbox',
  '--disable-gpu',
  '--disable-background-networking',
  '--disable-component-update',
  '--no-first-run',
  '--disable-sync',
];

// `supplementaires`: flags of one journey (a host name mapped to a local server, say).
export function lancerChromium(supplementaires: readonly string[] = []): Promise<Browser> {
  return chromium.launch({ executablePath: CHROMIUM, args: [...DRAPEAUX, ...supplementaires], headless: true });
}

// A profile on disk, so that IndexedDB behaves as it does for a user (a plain context keeps it in memory).
// Given a profile folder, the caller keeps it (to start the browser again on it); else a temporary
// one is made and removed at the end.
export async function lancerChromiumPersistant(
  profilExistant?: string,
  supplementaires: readonly string[] = [],
): Promise<{ contexte: BrowserContext; fermer: () => Promise<void> }> {
  const profil = profilExistant ?? (await mkdtemp(join(tmpdir(), 'korvel-chromium-')));
  const contexte = await chromium.launchPersistentContext(profil, {
    executablePath: CHROMIUM,
    args: [...DRAPEAUX, ...supplementaires],
    headless: true,
  });
  return {
    contexte,
    fermer: async () => {
      await contexte.close();
      if (profilExistant === undefined) await rm(profil, { recursive: true, force: true });
    },
  };
}
