import { describe, expect, it } from 'vitest';
import type { Enregistrement } from '../donnees/types';
import { fusionnerChamps, type IssueFusion } from './fusion-champs';

const fiche = (valeurs: Record<string, unknown>, version = 3): Enregistrement =>
  ({ id: 'p1', version_enregistrement: version, modifie_le: `t${String(version)}`, ...valeurs }) as Enregistrement;

const BASE = fiche({ titre: 'Antigone', duree: 75, lieu: 'Brazzaville' });

describe('fusion de deux modifications d’une même base, champ par champ', () => {
  it.each<[string, Record<string, unknown>, Record<string, unknown>, IssueFusion]>([
    [
      'champs différents : les deux changements sont gardés',
      { titre: 'Antigone', duree: 90, lieu: 'Brazzaville' },
      { titre: 'Antigone (reprise)', duree: 75, lieu: 'Brazzaville' },
      {
        issue: 'fusion',
        champs: ['duree'],
        enregistrement: fiche({ titre: 'Antigone (reprise)', duree: 90, lieu: 'Brazzaville' }, 4),
      },
    ],
    [
      'même champ, valeurs différentes : conflit, rien n’est choisi',
      { titre: 'Antigone', duree: 90, lieu: 'Pointe-Noire' },
      { titre: 'Antigone', duree: 80, lieu: 'Brazzaville' },
      { issue: 'conflit', champs: ['duree'] },
    ],
    [
      'même champ changé de la même façon des deux côtés : rien à envoyer',
      { titre: 'Antigone', duree: 90, lieu: 'Brazzaville' },
      { titre: 'Antigone', duree: 90, lieu: 'Brazzaville' },
      { issue: 'identiques' },
    ],
    [
      'un champ ajouté d’un côté, un autre vidé de l’autre',
      { titre: 'Antigone', duree: 75, lieu: 'Brazzaville', notes: 'Prévoir les tambours' },
      { titre: 'Antigone', duree: 75 },
      {
        issue: 'fusion',
        champs: ['notes'],
        enregistrement: fiche({ titre: 'Antigone', duree: 75, notes: 'Prévoir les tambours' }, 4),
      },
    ],
    [
      'un champ vidé ici et changé là : conflit',
      { titre: 'Antigone', duree: 75 },
      { titre: 'Antigone', duree: 75, lieu: 'Dolisie' },
      { issue: 'conflit', champs: ['lieu'] },
    ],
    [
      'seules les métadonnées diffèrent : identiques',
      { titre: 'Antigone', duree: 75, lieu: 'Brazzaville', op_uuid: 'autre' },
      { titre: 'Antigone', duree: 75, lieu: 'Brazzaville' },
      { issue: 'identiques' },
    ],
  ])('%s', (_, local, distant, attendu) => {
    expect(fusionnerChamps(BASE, fiche(local), fiche(distant, 4))).toEqual(attendu);
  });
});
