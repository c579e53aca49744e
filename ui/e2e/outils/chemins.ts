import { fileURLToPath } from 'node:url';
import { resolve } from 'node:path';

const ICI = fileURLToPath(new URL('.', import.meta.url));

export const RACINE_DEPOT = resolve(ICI, '../../..');
export const DOSSIER_DIST = resolve(RACINE_DEPOT, 'ui/dist');
// The test command builds the program here; KORVEL_PROGRAMME points elsewhere when needed.
export const PROGRAMME = process.env.KORVEL_PROGRAMME ?? resolve(RACINE_DEPOT, 'build/hote/korvel-scenarel');
// The same window whose page trusts the fixed test update key; built by the test command only.
export const PROGRAMME_ESSAI_MAJ =
  process.env.KORVEL_PROGRAMME_ESSAI_MAJ ?? resolve(RACINE_DEPOT, 'build/hote/korvel-scenarel-essai-maj');
export const SERVEUR_LAN = process.env.KORVEL_LAN ?? resolve(RACINE_DEPOT, 'build/hote/lan/korvel-lan');
