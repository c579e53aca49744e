import { defineConfig } from 'vitest/config';

// Benchmarks live in bench/ at the root and run on demand: they print figures, they do not fail on
// a slow machine. Their bare imports resolve through ui/ helpers, so vitest's API comes as globals.
export default defineConfig({
  test: {
    dir: '..',
    include: ['bench/**/*.mesure.ts'],
    globals: true,
    testTimeout: 600_000,
    hookTimeout: 120_000,
    fileParallelism: false,
    globalSetup: ['../bench/outils/recapitulatif.ts'],
  },
});
