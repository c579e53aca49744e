import js from '@eslint/js';
import tseslint from 'typescript-eslint';
import { regleCouches } from './lint/couches.js';

export default tseslint.config(
  { ignores: ['dist/', 'node_modules/', 'assets/public/'] },
  js.configs.recommended,
  ...tseslint.configs.strictTypeChecked,
  {
    languageOptions: {
      parserOptions: { projectService: true, tsconfigRootDir: import.meta.dirname },
    },
    rules: {
      '@typescript-eslint/no-floating-promises': 'error',
      '@typescript-eslint/no-explicit-any': 'error',
      '@typescript-eslint/restrict-template-expressions': ['error', { allowNumber: true }],
    },
  },
  {
    // Each layer imports only from the ones below it (see lint/couches.js for the map).
    plugins: { korvel: { rules: { couches: regleCouches } } },
    rules: { 'korvel/couches': 'error' },
  },
  {
    // The data layer and the pure logic must never depend on the screens' framework.
    files: ['core/**/*.ts', 'workspace/**/*.ts', 'documents/**/*.ts', 'team/**/*.ts', 'updates/**/*.ts'],
    ignores: ['**/*.test.ts'],
    rules: {
      'no-restricted-imports': [
        'error',
        { patterns: [{ group: ['preact', 'preact/*'], message: 'Logique pure : pas de Preact ici.' }] },
      ],
    },
  },
  {
    files: ['eslint.config.js', 'lint/couches.js'],
    ...tseslint.configs.disableTypeChecked,
  },
  {
    // The maker's commands' launcher runs under Node alone.
    files: ['publication/lancer.mjs'],
    ...tseslint.configs.disableTypeChecked,
    languageOptions: {
      ...tseslint.configs.disableTypeChecked.languageOptions,
      globals: { process: 'readonly', URL: 'readonly' },
    },
  },
);
