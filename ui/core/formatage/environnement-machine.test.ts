import { describe, expect, it } from 'vitest';

// `npm run test:locales` runs the formatting and field-input tests under a C and a French machine
// locale, each with a time zone far from UTC, and expects the same results. The comparison only
// proves something if every run really took the settings it was given: this checks it.

const langueMachine = process.env['LC_ALL'] || process.env['LANG'] || '';
const fuseauMachine = process.env['TZ'] ?? '';

describe('réglages de la machine pendant les tests', () => {
  it.runIf(langueMachine !== '')('la langue par défaut suit la machine (%s)', () => {
    const langueParDefaut = new Intl.NumberFormat().resolvedOptions().locale;
    expect(langueParDefaut.startsWith('fr')).toBe(langueMachine.startsWith('fr'));
  });

  it.runIf(fuseauMachine !== '')('le fuseau par défaut suit la machine', () => {
    expect(Intl.DateTimeFormat().resolvedOptions().timeZone).toBe(fuseauMachine);
  });
});
