// The benchmarks follow the interface's rules; run from here: ../ui/node_modules/.bin/eslint .
import configuration from '../ui/eslint.config.js';

export default [
  // The page builder's configuration, a plain object loaded by vite as JavaScript, is outside the
  // TypeScript project the type-aware rules need.
  { ignores: ['outils/vite.config.mjs'] },
  ...configuration,
];
