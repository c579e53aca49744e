import { MOT_LONG_CARACTERES, morceauxMotsLongs } from '../../../workspace/liste/mots-longs';

// Running text of a list cell: its long words alone may break anywhere (see the list's styles),
// every other word wraps between words.
export function TexteMotsLongs({ texte, motLong = MOT_LONG_CARACTERES }: { texte: string; motLong?: number }) {
  return (
    <>
      {morceauxMotsLongs(texte, motLong).map((morceau, rang) =>
        morceau.long ? (
          <span key={rang} class="korvel-mot-long">
            {morceau.texte}
          </span>
        ) : (
          morceau.texte
        ),
      )}
    </>
  );
}
