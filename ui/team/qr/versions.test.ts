import { expect, it } from 'vitest';
import { versionPour } from './versions';

// The text's bytes plus the two of the header and end marker must fit: each version's last
// length and the first length of the next.
it.each([
  [0, 1],
  [17, 1],
  [18, 2],
  [32, 2],
  [33, 3],
  [53, 3],
  [54, 4],
  [60, 4],
  [78, 4],
  [79, 5],
  [106, 5],
  [107, 6],
  [134, 6],
  [135, 7],
  [154, 7],
  [155, 8],
  [192, 8],
])('%i octets prennent la version %i', (octets, numero) => {
  expect(versionPour(octets).numero).toBe(numero);
});
