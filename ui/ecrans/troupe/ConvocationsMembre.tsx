// On a member's page, their calls of the coming weeks and the person clashes each one holds.
import { useMemo } from 'preact/hooks';
import type { AccesTroupe } from '../../workspace/troupe/acces-troupe';
import { analyserSaison, conflitsDuMembre, convocationsAVenir } from '../../workspace/troupe/saison';
import { ListeConvocations } from './ListeConvocations';
import { useSaison } from './useSaison';

export function ConvocationsMembre({
  acces,
  membre,
  aujourdhui,
  relecture,
  tamponMinutes,
}: {
  acces: AccesTroupe;
  membre: string;
  /** "AAAA-MM-JJ". */
  aujourdhui: string;
  relecture: unknown;
  tamponMinutes: number;
}) {
  const { tables, erreur } = useSaison(acces, relecture, tamponMinutes);
  const saison = useMemo(() => (tables ? analyserSaison(tables) : undefined), [tables]);
  return (
    <section class="korvel-troupe-section" aria-label="Convocations à venir">
      <h3>Convocations à venir</h3>
      {tables && saison ? (
        <ListeConvocations
          appels={convocationsAVenir(tables, membre, aujourdhui)}
          membre={membre}
          conflits={conflitsDuMembre(saison, membre)}
          libelle="Convocations du membre"
        />
      ) : (
        <p class="korvel-troupe-vide">{erreur || 'Chargement des convocations...'}</p>
      )}
    </section>
  );
}
