// The conflict resolution window, over any screen while conflicts wait: the first conflict's two
// versions side by side, differing fields highlighted, and the user's choice. Nothing is written
// until the user chooses; "Reporter" (like the back action) empties the queue and keeps the
// local records as they are.
//
// Props:
// - `file`: the conflict queue to show and shrink.
// - `utilisateur`: the acting account's `identifiant` (or "proprietaire"), written in the journal.
// - `resoudre` (optional): applies a choice and returns the message to show. By default the main
//   device's own resolution; a secondary device passes the one that sends the choice to the main
//   device.
// - `surResolu`: called with the message after each applied choice (counts, message line).
import { useEffect, useMemo, useRef, useState } from 'preact/hooks';
import { uneALaFois } from '../../core/commun/une-a-la-fois';
import { texteErreur } from '../../core/commun/erreurs';
import { enTexte } from '../../core/formatage/texte';
import {
  badgeSource,
  ligneModule,
  lignesComparaison,
  titreConflit,
  versionAffichee,
} from '../../core/synchro/comparaison';
import type { FileConflits } from '../../core/synchro/file-conflits';
import type { ConflitSync } from '../../core/synchro/fusion';
import { resoudreConflit, type ChoixConflit } from '../../core/synchro/resolution';
import { BoutonAction } from '../../kit/BoutonAction';
import { Dialogue } from '../../kit/Dialogue';
import './conflits.css';

// Longer than any date, amount or reference a record holds.
const MOT_LONG = /\S{21,}/;

function classeValeur(texte: string): string | undefined {
  return MOT_LONG.test(texte) ? 'korvel-conflit-mot-long' : undefined;
}

export interface ProprietesFenetreConflit {
  file: FileConflits;
  utilisateur: string;
  resoudre?: (conflit: ConflitSync, choix: ChoixConflit, utilisateur: string) => Promise<string>;
  surResolu: (message: string) => void;
}

export function FenetreConflit({ file, utilisateur, resoudre = resoudreConflit, surResolu }: ProprietesFenetreConflit) {
  const [liste, setListe] = useState(file.liste());
  const [enCours, setEnCours] = useState(false);
  const [erreur, setErreur] = useState('');
  useEffect(() => file.abonner(setListe), [file]);
  // The guard lives as long as the window: a redraw with new callbacks must not reset it.
  const courants = useRef({ resoudre, utilisateur, surResolu });
  courants.current = { resoudre, utilisateur, surResolu };
  const appliquer = useMemo(
    () =>
      uneALaFois(async (conflit: ConflitSync, choix: ChoixConflit) => {
        const { resoudre, utilisateur, surResolu } = courants.current;
        try {
          const message = await resoudre(conflit, choix, utilisateur);
          setErreur('');
          file.retirerPremier();
          surResolu(message);
        } catch (e) {
          setErreur(texteErreur(e));
        }
      }, setEnCours),
    [file],
  );
  const conflit = liste[0];
  if (!conflit) return null;
  const choisir = (choix: ChoixConflit) => () => void appliquer.lancer(conflit, choix);
  return (
    // Each conflict opens as a window of its own: at its top, the focus placed again, rather than
    // where the person had scrolled to reach the previous one's buttons.
    <Dialogue
      key={`${conflit.source} ${conflit.table} ${conflit.id} ${enTexte(conflit.distant.op_uuid)}`}
      titre={titreConflit(liste.length)}
      libelleAccessible="Résolution de conflit de synchronisation"
      onAnnuler={() => {
        if (!enCours) file.vider();
      }}
      actions={
        <>
          <button type="button" class="korvel-bouton" disabled={enCours} onClick={file.vider}>
            Reporter
          </button>
          <BoutonAction type="button" class="korvel-bouton" enCours={enCours} onClick={choisir('distant')}>
            Prendre la version distante
          </BoutonAction>
          <BoutonAction
            type="button"
            class="korvel-bouton korvel-bouton-principal"
            enCours={enCours}
            onClick={choisir('local')}
          >
            Garder ma version locale
          </BoutonAction>
        </>
      }
    >
      <p class="korvel-conflit-ligne">
        {ligneModule(conflit)}{' '}
        <span class={`korvel-conflit-badge korvel-conflit-badge-${conflit.source}`}>{badgeSource(conflit.source)}</span>
      </p>
      <p>
        Cette fiche a été modifiée en parallèle sur deux appareils. Comparez les champs ci-dessous et choisissez la
        version à conserver : aucune donnée n'est écrasée silencieusement.
      </p>
      <div class="korvel-conflit-defilement">
        <table class="korvel-conflit-table">
          <thead>
            <tr>
              <th scope="col">Champ</th>
              <th scope="col">Ma version locale (v{versionAffichee(conflit.local)})</th>
              <th scope="col">Version distante / Maître (v{versionAffichee(conflit.distant)})</th>
            </tr>
          </thead>
          <tbody>
            {lignesComparaison(conflit).map((ligne) => (
              <tr key={ligne.cle} class={ligne.differente ? 'korvel-conflit-difference' : undefined}>
                <th scope="row">{ligne.libelle}</th>
                <td class={classeValeur(ligne.local)}>{ligne.local}</td>
                <td class={classeValeur(ligne.distant)}>{ligne.distant}</td>
              </tr>
            ))}
          </tbody>
        </table>
      </div>
      {erreur && (
        <p class="korvel-conflit-erreur" role="alert">
          {erreur}
        </p>
      )}
    </Dialogue>
  );
}
