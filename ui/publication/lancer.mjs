// Runs one of the maker's commands, written in TypeScript beside the page's own update rules,
// through Vite's module runner: Node alone cannot load them. `node lancer.mjs cle-maj|publier …`.
import { fileURLToPath } from 'node:url';
import { runnerImport } from 'vite';

const COMMANDES = { 'cle-maj': 'commandeCleMaj', publier: 'commandePublier' };

const [nom, ...argv] = process.argv.slice(2);
const fonction = COMMANDES[nom];
if (!fonction) {
  process.stderr.write(`Commande inconnue : ${String(nom)} (cle-maj ou publier).\n`);
  process.exit(2);
}
const { module } = await runnerImport(fileURLToPath(new URL('./commandes.ts', import.meta.url)), {
  configFile: false,
  root: fileURLToPath(new URL('..', import.meta.url)),
  logLevel: 'silent',
});
process.exitCode = await module[fonction](argv);
