// What the module record view hands to the part the shell adds under a record (a play's cast, a
// session's call): the record shown, the right to write, and how to show the record once saved.
import type { DefinitionModule, ValeursChamps } from '../../core/modules/types';

export interface ProprietesComplementFiche {
  readonly config: DefinitionModule;
  readonly enregistrement: ValeursChamps;
  readonly peutEcrire: boolean;
  readonly surEnregistre: (enregistrement: ValeursChamps) => void;
}
