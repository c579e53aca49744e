import { useRef } from 'preact/hooks';
import { BoutonAction } from '../../../kit/BoutonAction';
import { ChoixFichierCache } from '../../../kit/ChoixFichierCache';
import { ACCEPTE_CSV } from '../../../workspace/csv/format-csv';
import type { ControleurEcran } from '../controleur-ecran';

// The list's CSV tools. The file chooser stays mounted outside the phone's tools drawer, which
// closes as soon as an action starts, so that the chosen file still reaches the import.

export interface OutilsCsv {
  /** The hidden file chooser, to place once where it is never unmounted with the drawer. */
  readonly choixFichier: preact.JSX.Element;
  readonly boutons: preact.JSX.Element;
}

export function useOutilsCsv(controleur: ControleurEcran): OutilsCsv {
  const champ = useRef<HTMLInputElement>(null);
  const { exportEnCours, importEnCours } = controleur.etat();
  const choixFichier = (
    <ChoixFichierCache
      choix={champ}
      accept={ACCEPTE_CSV}
      aria-hidden="true"
      tabIndex={-1}
      data-choix="csv"
      surFichier={(fichier) => void controleur.importerCsv(fichier)}
    />
  );
  const boutons = (
    <>
      {controleur.droits().peutEcrire && (
        <BoutonAction
          type="button"
          class="korvel-bouton"
          enCours={importEnCours}
          onClick={() => {
            champ.current?.click();
          }}
        >
          Importer CSV
        </BoutonAction>
      )}
      <BoutonAction
        type="button"
        class="korvel-bouton"
        enCours={exportEnCours}
        disabled={controleur.affiches().length === 0}
        onClick={() => void controleur.exporterCsv()}
      >
        CSV
      </BoutonAction>
    </>
  );
  return { choixFichier, boutons };
}

// How far a running import has got, above the list on every width (the phone's drawer is closed);
// once it is done, the way to take it back.
export function ProgressionImport({ controleur }: { controleur: ControleurEcran }) {
  const { importEnCours, progressionImport, dernierImport } = controleur.etat();
  if (!importEnCours && dernierImport && controleur.droits().peutSupprimer) {
    return (
      <div class="korvel-progression-import">
        <BoutonAction type="button" class="korvel-bouton" action={controleur.annulerImport}>
          Annuler cet import
        </BoutonAction>
      </div>
    );
  }
  if (!importEnCours) return null;
  const faites = progressionImport?.faites ?? 0;
  const total = progressionImport?.total ?? 0;
  return (
    <div class="korvel-progression-import" aria-live="polite">
      <span>{total > 0 ? `Import CSV : ${String(faites)} / ${String(total)}` : 'Lecture du fichier CSV…'}</span>
      <progress max={total > 0 ? total : undefined} value={total > 0 ? faites : undefined} />
    </div>
  );
}
