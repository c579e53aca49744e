// Bundles the measuring page; plain object on purpose: this folder has no node_modules to import from.
import { fileURLToPath } from "node:url";

export default {
  root: fileURLToPath(new URL("./page", import.meta.url)),
  logLevel: "warn",
  build: {
    emptyOutDir: true,
    target: "es2022",
    modulePreload: { polyfill: false },
  },
};
