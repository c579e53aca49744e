// What the module record view hands to the part the shell adds under a record (a play's cast, a
// session's call): the record shown, the right to write, and how to show the record once saved.
import type { DefinitionModule, ValeursChamps } from '../../core/modules/types';

export interface ProprietesComplementFiche {
  readonly config: DefinitionModule;
  readonly enregistrement: ValeursChamps;
  readonly peutEcrire: boolean;
  /** The device's travel time between places, in minutes, for person clashes. */
  readonly tamponMinutes: number;
  readonly surEnregistre: (enregistrement: ValeursChamps) => void;
}

// What the module list hands to the action the shell adds to its tools (a series of rehearsals).
export interface ProprietesActionsListe {
  readonly config: DefinitionModule;
  readonly peutEcrire: boolean;
  /** The device's travel time between places, in minutes, for person clashes. */
  readonly tamponMinutes: number;
  /** Records were saved: the list reads them again and says so. */
  readonly surEnregistre: (message: string) => void;
}
