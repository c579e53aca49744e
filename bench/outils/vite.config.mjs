// Bundles the script of one measuring page (mesures.ts in the folder given by servirPageMesure,
// which writes the page around it). Plain JavaScript with no imports on purpose: this folder has
// no node_modules to import from, so a page's bare pdfmake is resolved to the interface's own copy
// (the same files).
const racine = process.env.KORVEL_PAGE_MESURE;
if (!racine) throw new Error('KORVEL_PAGE_MESURE : dossier de la page de mesure attendu');

export default {
  root: racine,
  logLevel: 'warn',
  resolve: {
    alias: { pdfmake: new URL('../../ui/node_modules/pdfmake', import.meta.url).pathname },
  },
  build: {
    emptyOutDir: true,
    target: 'es2022',
    modulePreload: { polyfill: false },
    chunkSizeWarningLimit: 900,
    rollupOptions: {
      input: `${racine}/mesures.ts`,
      output: { entryFileNames: 'mesures.js' },
    },
  },
};
