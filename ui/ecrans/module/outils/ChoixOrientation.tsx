import { useState } from 'preact/hooks';
import type { TypeDocument } from '../../../documents/definition';
import { memoriserOrientation, orientationMemorisee } from '../../../documents/orientations';
import { orientationRecommandee } from '../../../documents/pages';
import { SelecteurOrientation } from '../../../kit/SelecteurOrientation';

// The orientation stored for one kind of module document, changed in place.

export function ChoixOrientation({ type, compact = false }: { type: TypeDocument; compact?: boolean }) {
  const [orientation, setOrientation] = useState(() => orientationMemorisee(type));
  return (
    <SelecteurOrientation
      valeur={orientation}
      recommandee={orientationRecommandee(type)}
      compact={compact}
      onChange={(choix) => {
        setOrientation(memoriserOrientation(type, choix)[type]);
      }}
    />
  );
}
