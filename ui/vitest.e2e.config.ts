import { defineConfig } from 'vitest/config';

// Slow end-to-end journeys: real Chromium and the real program's window. One file at a time,
// since each drives its own browser or window on a two-core machine.
export default defineConfig({
  test: {
    include: ['e2e/**/*.e2e.ts'],
    testTimeout: 120_000,
    hookTimeout: 120_000,
    fileParallelism: false,
  },
});
