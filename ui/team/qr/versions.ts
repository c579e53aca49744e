// Versions 1 to 8 of a QR code at error correction level L: enough for an invitation message's
// link and small enough for a phone's camera to read the code off a laptop's screen.

export interface VersionQr {
  readonly numero: number;
  /** Data codewords the version holds at level L, header included. */
  readonly motsDonnees: number;
  /** The data is split into this many blocks of equal length, each with its own correction. */
  readonly blocs: number;
  readonly motsCorrectionParBloc: number;
  /** Row and column of the alignment patterns' centres. */
  readonly centresAlignement: readonly number[];
}

export const VERSIONS_QR: readonly VersionQr[] = [
  { numero: 1, motsDonnees: 19, blocs: 1, motsCorrectionParBloc: 7, centresAlignement: [] },
  { numero: 2, motsDonnees: 34, blocs: 1, motsCorrectionParBloc: 10, centresAlignement: [6, 18] },
  { numero: 3, motsDonnees: 55, blocs: 1, motsCorrectionParBloc: 15, centresAlignement: [6, 22] },
  { numero: 4, motsDonnees: 80, blocs: 1, motsCorrectionParBloc: 20, centresAlignement: [6, 26] },
  { numero: 5, motsDonnees: 108, blocs: 1, motsCorrectionParBloc: 26, centresAlignement: [6, 30] },
  { numero: 6, motsDonnees: 136, blocs: 2, motsCorrectionParBloc: 18, centresAlignement: [6, 34] },
  { numero: 7, motsDonnees: 156, blocs: 2, motsCorrectionParBloc: 20, centresAlignement: [6, 22, 38] },
  { numero: 8, motsDonnees: 194, blocs: 2, motsCorrectionParBloc: 24, centresAlignement: [6, 24, 42] },
];

/** Byte mode's header in versions 1 to 9: a 4-bit mode and an 8-bit count, with the 4-bit end marker. */
export const OCTETS_ENTETE_ET_FIN = 2;

const PLUS_GRANDE = VERSIONS_QR[VERSIONS_QR.length - 1] as VersionQr;

/** The most text bytes the largest version holds. */
export const OCTETS_MAX = PLUS_GRANDE.motsDonnees - OCTETS_ENTETE_ET_FIN;

/** The smallest version whose data capacity holds `nombreOctets` bytes and the header; the largest past it. */
export function versionPour(nombreOctets: number): VersionQr {
  return VERSIONS_QR.find((version) => nombreOctets + OCTETS_ENTETE_ET_FIN <= version.motsDonnees) ?? PLUS_GRANDE;
}

/** Modules on each side of the symbol. */
export function cote(version: VersionQr): number {
  return 17 + 4 * version.numero;
}
