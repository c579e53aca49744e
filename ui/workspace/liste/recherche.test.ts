// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ValeursChamps } from '../../core/modules/types';
import { preparerRecherche, TRANCHE_PREPARATION_RECHERCHE } from './recherche';

// Records that count how often their values are read: a search text is built by reading them all.
function enregistrementsComptes(nombre: number): { liste: ValeursChamps[]; lus: () => number } {
  let lectures = 0;
  const liste = Array.from({ length: nombre }, (_, rang) => {
    const enregistrement: ValeursChamps = {};
    Object.defineProperty(enregistrement, 'titre_spectacle', {
      enumerable: true,
      get: () => {
        lectures += 1;
        return `Pièce ${String(rang)}`;
      },
    });
    return enregistrement;
  });
  return { liste, lus: () => lectures };
}

describe('preparerRecherche', () => {
  beforeEach(() => {
    vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout', 'requestAnimationFrame', 'cancelAnimationFrame'] });
  });
  afterEach(() => {
    vi.useRealTimers();
  });

  it('attend l’image affichée, prépare par tranches, une seule fois par enregistrement', () => {
    const { liste, lus } = enregistrementsComptes(TRANCHE_PREPARATION_RECHERCHE * 2 + 1);
    preparerRecherche(liste);
    expect(lus()).toBe(0);
    vi.advanceTimersToNextFrame();
    vi.advanceTimersToNextTimer();
    expect(lus()).toBe(TRANCHE_PREPARATION_RECHERCHE);
    vi.runAllTimers();
    expect(lus()).toBe(liste.length);
    preparerRecherche(liste);
    vi.runAllTimers();
    expect(lus()).toBe(liste.length);
  });

  it('s’arrête quand une nouvelle liste la remplace', () => {
    const { liste, lus } = enregistrementsComptes(TRANCHE_PREPARATION_RECHERCHE * 3);
    const annuler = preparerRecherche(liste);
    vi.advanceTimersToNextFrame();
    vi.advanceTimersToNextTimer();
    annuler();
    vi.runAllTimers();
    expect(lus()).toBe(TRANCHE_PREPARATION_RECHERCHE);
    const avantImage = enregistrementsComptes(10);
    preparerRecherche(avantImage.liste)();
    vi.runAllTimers();
    expect(avantImage.lus()).toBe(0);
  });
});
