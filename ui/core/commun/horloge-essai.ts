// For tests: the page's clock stopped at one instant (timers keep running). Each test file puts it
// back with `vi.useRealTimers()` after each test.
import { vi } from 'vitest';

export function horlogeA(iso: string): void {
  vi.useFakeTimers({ toFake: ['Date'] });
  vi.setSystemTime(new Date(iso));
}
