// A masked PIN input that keeps only digits, six at most, whatever is typed or pasted.
import type { Ref } from 'preact';
import { nettoyerPin, LONGUEUR_PIN } from '../../core/comptes/secrets';

export interface ProprietesChampPin {
  readonly id: string;
  readonly valeur: string;
  readonly surChangement: (pin: string) => void;
  readonly lectureSeule?: boolean;
  readonly erreur?: boolean;
  readonly decritPar?: string;
  readonly champ?: Ref<HTMLInputElement>;
  readonly autoFocus?: boolean;
}

export function ChampPin(p: ProprietesChampPin) {
  return (
    <input
      id={p.id}
      ref={p.champ}
      class="korvel-compte-champ korvel-champ-pin"
      type="password"
      inputMode="numeric"
      pattern="[0-9]*"
      autoComplete="off"
      maxLength={LONGUEUR_PIN}
      value={p.valeur}
      readOnly={p.lectureSeule}
      aria-invalid={p.erreur === true}
      aria-describedby={p.decritPar}
      autoFocus={p.autoFocus}
      onInput={(evenement) => {
        const champ = evenement.currentTarget;
        const pin = nettoyerPin(champ.value);
        // The field shows what is kept, even when the state did not change (a letter typed).
        if (champ.value !== pin) champ.value = pin;
        p.surChangement(pin);
      }}
    />
  );
}
