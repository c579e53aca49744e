// The on-screen keypad: for a touch screen without a numeric keyboard, or a mouse alone.
const TOUCHES = ['1', '2', '3', '4', '5', '6', '7', '8', '9'] as const;

export interface ProprietesClavierPin {
  readonly inactif: boolean;
  readonly okPossible: boolean;
  readonly surChiffre: (chiffre: string) => void;
  readonly surEffacer: () => void;
  readonly surOk: () => void;
}

export function ClavierPin(p: ProprietesClavierPin) {
  return (
    <div class="korvel-clavier-pin" role="group" aria-label="Clavier numérique PIN">
      {[...TOUCHES, 'effacer', '0', 'ok'].map((touche) => {
        if (touche === 'effacer') {
          return (
            <button
              key={touche}
              type="button"
              class="korvel-touche-pin korvel-touche-pin-secondaire"
              aria-label="Effacer le dernier chiffre"
              disabled={p.inactif}
              onClick={p.surEffacer}
            >
              Effacer
            </button>
          );
        }
        if (touche === 'ok') {
          return (
            <button
              key={touche}
              type="button"
              class="korvel-touche-pin korvel-touche-pin-ok"
              disabled={p.inactif || !p.okPossible}
              onClick={p.surOk}
            >
              OK
            </button>
          );
        }
        return (
          <button
            key={touche}
            type="button"
            class="korvel-touche-pin"
            disabled={p.inactif}
            onClick={() => {
              p.surChiffre(touche);
            }}
          >
            {touche}
          </button>
        );
      })}
    </div>
  );
}
