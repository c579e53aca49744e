import { defineConfig } from 'vitest/config';

// Fast unit tests: pure logic, storage on fake-indexeddb, components on happy-dom.
export default defineConfig({
  test: {
    include: ['**/*.test.ts', '**/*.test.tsx'],
    exclude: ['node_modules/**', 'dist/**', 'e2e/**'],
    testTimeout: 10_000,
  },
});
