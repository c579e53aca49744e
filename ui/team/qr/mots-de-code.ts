// The codeword sequence a symbol carries: the text's bytes in byte mode, padded to the version's
// capacity, split into blocks, each block followed by its correction, the blocks interleaved.
import { motsCorrection } from './reed-solomon';
import type { VersionQr } from './versions';

const MODE_OCTETS = 0b0100;
// Two alternating pad codewords fill the capacity left after the text.
const BOURRAGE = [0xec, 0x11] as const;

function motsDonnees(octets: Uint8Array, version: VersionQr): Uint8Array {
  const bits: number[] = [];
  const ecrire = (valeur: number, longueur: number): void => {
    for (let i = longueur - 1; i >= 0; i--) bits.push((valeur >>> i) & 1);
  };
  ecrire(MODE_OCTETS, 4);
  ecrire(octets.length, 8);
  for (const octet of octets) ecrire(octet, 8);
  const capaciteBits = version.motsDonnees * 8;
  if (bits.length > capaciteBits) {
    throw new RangeError(`${octets.length} octets ne tiennent pas dans la version ${version.numero}.`);
  }
  // The end marker: up to four zero bits, as many as the capacity leaves room for.
  ecrire(0, Math.min(4, capaciteBits - bits.length));
  ecrire(0, (8 - (bits.length % 8)) % 8);

  const mots = new Uint8Array(version.motsDonnees);
  for (let i = 0; i < bits.length; i++) mots[i >> 3] = ((mots[i >> 3] ?? 0) << 1) | (bits[i] ?? 0);
  for (let i = bits.length / 8; i < mots.length; i++) mots[i] = BOURRAGE[(i - bits.length / 8) % 2] ?? 0;
  return mots;
}

/** Every codeword in the order it is placed: interleaved data, then interleaved correction. */
export function motsDeCode(octets: Uint8Array, version: VersionQr): Uint8Array {
  const donnees = motsDonnees(octets, version);
  // At level L, versions 1 to 8 split their data into blocks of one length.
  const longueurBloc = version.motsDonnees / version.blocs;
  const blocs = Array.from({ length: version.blocs }, (_, i) =>
    donnees.subarray(i * longueurBloc, (i + 1) * longueurBloc),
  );
  const corrections = blocs.map((bloc) => motsCorrection(bloc, version.motsCorrectionParBloc));

  const sequence: number[] = [];
  const entrelacer = (parties: readonly Uint8Array[], longueur: number): void => {
    for (let i = 0; i < longueur; i++) for (const partie of parties) sequence.push(partie[i] ?? 0);
  };
  entrelacer(blocs, longueurBloc);
  entrelacer(corrections, version.motsCorrectionParBloc);
  return Uint8Array.from(sequence);
}
