import { defineConfig, type Plugin } from 'vite';
import { identiteConstruction as identite } from './core/identite/identite-construction.ts';
import { politiqueSecuritePage } from './core/identite/politique-securite.ts';

// The page repeats the host's policy in a meta element so that a browser served by the
// local network server (which sends no policy header) enforces the same rules.
function metaPolitiqueSecurite(): Plugin {
  return {
    name: 'korvel-meta-politique-securite',
    transformIndexHtml: (html) =>
      html
        .replace('%KORVEL_CSP%', politiqueSecuritePage(identite))
        .replaceAll('%KORVEL_COULEUR_THEME%', identite.couleurTheme),
  };
}

export default defineConfig({
  root: '.',
  publicDir: 'assets/public',
  plugins: [metaPolitiqueSecurite()],
  // The PDF worker fetches the writer and its fonts as files of their own, on its first PDF.
  worker: { format: 'es' },
  build: {
    outDir: 'dist',
    emptyOutDir: true,
    target: 'es2022',
    // A single start-up script: modules for PDF and other heavy work are loaded with import().
    modulePreload: { polyfill: false },
    assetsInlineLimit: 0,
    // The PDF writer and its fonts are two lazy files of about 850 kB each, fetched on the first PDF.
    chunkSizeWarningLimit: 900,
  },
});
