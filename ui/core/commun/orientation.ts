// A document's orientation. Its word is the one the orientation preferences store and the PDF file
// names carry ("…-landscape.pdf"), so it stays as it is; people read « Portrait » or « Paysage »,
// and the host's printing command takes its own word, given in `documents/impression.ts`.
export type Orientation = 'portrait' | 'landscape';

export const ORIENTATIONS: readonly Orientation[] = ['portrait', 'landscape'];

export const LIBELLES_ORIENTATION: Readonly<Record<Orientation, string>> = {
  portrait: 'Portrait',
  landscape: 'Paysage',
};
