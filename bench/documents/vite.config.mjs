// Bundles the measuring page; plain object on purpose: this folder has no node_modules to import
// from, so the page's bare pdfmake is resolved to the interface's own copy (the same files).
import { fileURLToPath } from "node:url";

export default {
  root: fileURLToPath(new URL("./page", import.meta.url)),
  logLevel: "warn",
  resolve: {
    alias: {
      pdfmake: fileURLToPath(new URL("../../ui/node_modules/pdfmake", import.meta.url)),
    },
  },
  build: {
    emptyOutDir: true,
    target: "es2022",
    modulePreload: { polyfill: false },
    chunkSizeWarningLimit: 900,
  },
};
