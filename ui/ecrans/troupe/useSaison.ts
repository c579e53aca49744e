// The tables the troupe's views read together (plays, rehearsals, performances, members), read
// through the device again whenever `relecture` changes, with the device's travel time between
// places (on a phone, the main device's setting): a new one redraws the clashes without a read.
import { useEffect, useMemo, useState } from 'preact/hooks';
import { texteErreur } from '../../core/commun/erreurs';
import { tableDuModule } from '../../core/contrats/tables-modules';
import { TABLE_MEMBRES } from '../../core/donnees/tables-donnees';
import type { AccesTroupe } from '../../workspace/troupe/acces-troupe';
import type { TablesSaison } from '../../workspace/troupe/saison';

type TablesLues = Omit<TablesSaison, 'tamponMinutes'>;

export function useSaison(
  acces: AccesTroupe,
  relecture: unknown,
  tamponMinutes: number,
): { tables?: TablesSaison; erreur: string } {
  const [lues, setLues] = useState<TablesLues>();
  const [erreur, setErreur] = useState('');
  useEffect(() => {
    let actif = true;
    Promise.all([
      acces.lire(tableDuModule('module1')),
      acces.lire(tableDuModule('module2')),
      acces.lire(tableDuModule('module3')),
      acces.lire(TABLE_MEMBRES),
    ]).then(
      ([pieces, repetitions, representations, membres]) => {
        if (actif) setLues({ pieces, repetitions, representations, membres });
      },
      (e: unknown) => {
        if (actif) setErreur(`Lecture des données impossible : ${texteErreur(e)}`);
      },
    );
    return () => {
      actif = false;
    };
  }, [acces, relecture]);
  const tables = useMemo(() => (lues ? { ...lues, tamponMinutes } : undefined), [lues, tamponMinutes]);
  return tables ? { tables, erreur } : { erreur };
}
