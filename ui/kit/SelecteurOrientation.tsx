import './kit.css';

// Portrait or landscape for an A4 document, with the orientation recommended for its kind.

export type OrientationPage = 'portrait' | 'landscape';

const LIBELLES: Readonly<Record<OrientationPage, string>> = { portrait: 'Portrait', landscape: 'Paysage' };

export function SelecteurOrientation({
  valeur,
  recommandee,
  compact = false,
  onChange,
}: {
  valeur: OrientationPage;
  recommandee: OrientationPage;
  compact?: boolean;
  onChange: (orientation: OrientationPage) => void;
}) {
  return (
    <div
      class="korvel-selecteur-orientation"
      role="radiogroup"
      aria-label="Orientation du document A4 (impression et PDF)"
    >
      <span class="korvel-selecteur-orientation-libelle">Orientation :</span>
      {(['portrait', 'landscape'] as const).map((orientation) => (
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
          {LIBELLES[orientation]}
        </button>
      ))}
      {!compact && <span class="korvel-selecteur-orientation-conseil">(Recommandé : {LIBELLES[recommandee]})</span>}
    </div>
  );
}
