// The tables the troupe's views read together (plays, rehearsals, performances, members) and the
// travel buffer of the settings, read through the device again whenever `relecture` changes.
import { useEffect, useState } from 'preact/hooks';
import { texteErreur } from '../../core/commun/erreurs';
import { tableDuModule } from '../../core/contrats/tables-modules';
import { TABLE_MEMBRES } from '../../core/donnees/tables-donnees';
import { lireTamponDeplacement } from '../../core/parametres/structure';
import type { AccesTroupe } from '../../workspace/troupe/acces-troupe';
import type { TablesSaison } from '../../workspace/troupe/saison';

export function useSaison(acces: AccesTroupe, relecture: unknown): { tables?: TablesSaison; erreur: string } {
  const [tables, setTables] = useState<TablesSaison>();
  const [erreur, setErreur] = useState('');
  useEffect(() => {
    let actif = true;
    Promise.all([
      acces.lire(tableDuModule('module1')),
      acces.lire(tableDuModule('module2')),
      acces.lire(tableDuModule('module3')),
      acces.lire(TABLE_MEMBRES),
      lireTamponDeplacement(),
    ]).then(
      ([pieces, repetitions, representations, membres, tamponMinutes]) => {
        if (actif) setTables({ pieces, repetitions, representations, membres, tamponMinutes });
      },
      (e: unknown) => {
        if (actif) setErreur(`Lecture des données impossible : ${texteErreur(e)}`);
      },
    );
    return () => {
      actif = false;
    };
  }, [acces, relecture]);
  return tables ? { tables, erreur } : { erreur };
}
