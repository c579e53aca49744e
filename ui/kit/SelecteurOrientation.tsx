import './kit.css';
import { LIBELLES_ORIENTATION, ORIENTATIONS, type Orientation } from '../core/commun/orientation';

// Portrait or landscape for an A4 document, with the orientation recommended for its kind.

export function SelecteurOrientation({
  valeur,
  recommandee,
  compact = false,
  onChange,
}: {
  valeur: Orientation;
  recommandee: Orientation;
  compact?: boolean;
  onChange: (orientation: Orientation) => void;
}) {
  return (
    <div
      class="korvel-selecteur-orientation"
      role="radiogroup"
      aria-label="Orientation du document A4 (impression et PDF)"
    >
      <span class="korvel-selecteur-orientation-libelle">Orientation :</span>
      {ORIENTATIONS.map((orientation) => (
        <button
          key={orientation}
          type="button"
          role="radio"
          aria-checked={valeur === orientation}
          class="korvel-selecteur-orientation-choix"
          onClick={() => {
            if (orientation !== valeur) onChange(orientation);
          }}
        >
          {LIBELLES_ORIENTATION[orientation]}
        </button>
      ))}
      {!compact && (
        <span class="korvel-selecteur-orientation-conseil">(Recommandé : {LIBELLES_ORIENTATION[recommandee]})</span>
      )}
    </div>
  );
}
