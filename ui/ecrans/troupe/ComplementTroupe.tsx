// Under a play's record, its cast; under a rehearsal's or performance's record, who is called,
// when, and the person clashes of that call. Each change saves the record at once, through the
// troupe's access object, so that the journal and the phones' queue see it like a form's save.
import type { ComponentType } from 'preact';
import { useMemo, useState } from 'preact/hooks';
import './troupe.css';
import { enTexte } from '../../core/formatage/texte';
import type { ValeursChamps } from '../../core/modules/types';
import { lireMembre } from '../../core/troupe/membres';
import type { Appareil } from '../../core/appareil/appareil';
import { accesTroupe } from '../../workspace/troupe/acces-troupe';
import type { ProprietesComplementFiche } from '../../workspace/troupe/complement-fiche';
import { CLE_CONVOCATION, CLE_DISTRIBUTION, convocationDe, distributionDe } from '../../workspace/troupe/convocations';
import { analyserSaison, messagesDeLAppel } from '../../workspace/troupe/saison';
import { useSaison } from './useSaison';
import { useActionUnique } from '../../kit/useActionUnique';
import { SectionConvocation } from './SectionConvocation';
import { SectionDistribution } from './SectionDistribution';

export function creerComplementTroupe(
  appareil: Appareil,
  utilisateur: string,
): ComponentType<ProprietesComplementFiche> {
  const acces = accesTroupe(appareil, utilisateur);
  return function ComplementTroupe({
    config,
    enregistrement,
    peutEcrire,
    tamponMinutes,
    surEnregistre,
  }: ProprietesComplementFiche) {
    const [message, setMessage] = useState('');
    const { tables, erreur } = useSaison(acces, enTexte(enregistrement['version_enregistrement']), tamponMinutes);
    // The record shown is the newest: it replaces its stored copy in the season.
    const saison = useMemo(() => {
      if (!tables) return undefined;
      const remplacer = (lignes: readonly ValeursChamps[]) =>
        lignes.map((l) => (l['id'] === enregistrement['id'] ? enregistrement : l));
      return analyserSaison({
        pieces: config.id === 'module1' ? remplacer(tables.pieces) : tables.pieces,
        repetitions: remplacer(tables.repetitions),
        representations: remplacer(tables.representations),
        membres: tables.membres,
        tamponMinutes: tables.tamponMinutes,
      });
    }, [tables, enregistrement, config.id]);
    // One save at a time: a second click while the first is written is dropped.
    const ecriture = useActionUnique(async (cle: string, valeur: unknown) => {
      const resultat = await acces.enregistrer(config.table, { ...enregistrement, [cle]: valeur });
      setMessage(resultat.message ?? (resultat.ok ? '' : 'Enregistrement impossible.'));
      if (resultat.ok && resultat.record) surEnregistre(resultat.record);
    });
    if (config.id !== 'module1' && config.id !== 'module2' && config.id !== 'module3') return null;
    const membres = (tables?.membres ?? []).map((m) => lireMembre(m));
    return (
      <div class="korvel-troupe-complement">
        {(message || erreur) !== '' && (
          <p class="korvel-troupe-erreur" role="status">
            {message || erreur}
          </p>
        )}
        {config.id === 'module1' ? (
          <SectionDistribution
            distribution={distributionDe(enregistrement)}
            membres={membres}
            peutEcrire={peutEcrire && tables !== undefined}
            enCours={ecriture.enCours}
            changer={(distribution) => {
              ecriture.lancer(CLE_DISTRIBUTION, distribution);
            }}
          />
        ) : (
          <SectionConvocation
            convocation={convocationDe(enregistrement)}
            appel={saison?.parId.get(enTexte(enregistrement['id']))}
            conflits={saison ? messagesDeLAppel(saison, enTexte(enregistrement['id'])) : []}
            membres={membres}
            peutEcrire={peutEcrire && tables !== undefined}
            enCours={ecriture.enCours}
            changer={(convocation) => {
              ecriture.lancer(CLE_CONVOCATION, convocation);
            }}
          />
        )}
      </div>
    );
  };
}
