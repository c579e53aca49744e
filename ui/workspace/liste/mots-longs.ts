// Long words of running text in the wide list (an address, a link): they alone may break
// anywhere, inside their own cell, so that one record never widens its column past the frame and
// takes columns away from every other record; every other word wraps between words.

// Beyond this many characters a word is taken as one that cannot fit a column.
export const MOT_LONG_CARACTERES = 18;

// The references this program makes ("REP-2026-0412") and those of the examples
// ("CRE-THE-2026-01") are never broken; a longer one is pasted text, which wraps where it is shown
// rather than widening the page.
export const REFERENCE_ENTIERE_CARACTERES = 16;

/** The text in pieces, each long word apart, so that only long words are drawn breakable. */
export function morceauxMotsLongs(texte: string, motLong = MOT_LONG_CARACTERES): { texte: string; long: boolean }[] {
  const morceaux: { texte: string; long: boolean }[] = [];
  for (const mot of texte.split(/(\s+)/u)) {
    if (mot === '') continue;
    const long = mot.length > motLong;
    const dernier = morceaux.at(-1);
    if (dernier && !dernier.long && !long) dernier.texte += mot;
    else morceaux.push({ texte: mot, long });
  }
  return morceaux;
}
