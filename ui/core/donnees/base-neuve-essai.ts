// Test-only: every storage test starts from an empty fake IndexedDB and a real clock.
import { IDBFactory } from 'fake-indexeddb';
import { afterEach, beforeEach, vi } from 'vitest';
import { fermerBaseLocale } from './base-locale';

export function baseNeuveAChaqueEssai(): void {
  beforeEach(() => {
    fermerBaseLocale();
    globalThis.indexedDB = new IDBFactory();
  });
  afterEach(() => {
    vi.useRealTimers();
  });
}

// Only Date is faked, so IndexedDB's own timers keep running.
export function horlogeA(iso: string): void {
  vi.useFakeTimers({ toFake: ['Date'] });
  vi.setSystemTime(new Date(iso));
}
