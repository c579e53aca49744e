// Keeps the local network server fed while sharing is on: the status read once at start-up (a
// reloaded page finds a server still running in the same process), what a closed window left
// waiting stored, a cycle every two seconds, and one at once after any change of the data.
import { useEffect } from 'preact/hooks';
import { ecouterChangements } from '../../core/commun/changements';
import { purgerCorbeille } from '../../core/donnees/corbeille';
import { etatServeurWifi } from '../../core/hote/serveur-wifi';
import { supportNatif } from '../../core/hote/pont';
import { changerStatut, ecouterPartage, partageActif } from '../../team/etat-partage';
import { appliquerTiragesEnAttente, synchroniserServeurWifi } from '../../team/synchronisation';

export const PERIODE_SYNCHRONISATION_MS = 2000;

// Mounted for the main device's whole life, locked or not: a locked screen must not leave the
// team's changes waiting on the server.
export function usePartageWifi(): void {
  useEffect(() => {
    if (!supportNatif()) return undefined;
    let minuterie: ReturnType<typeof setInterval> | undefined;
    const suivreStatut = () => {
      if (partageActif() && minuterie === undefined) {
        minuterie = setInterval(() => void synchroniserServeurWifi(), PERIODE_SYNCHRONISATION_MS);
      } else if (!partageActif() && minuterie !== undefined) {
        clearInterval(minuterie);
        minuterie = undefined;
      }
    };
    const arreterPartage = ecouterPartage((evenement) => {
      if (evenement === 'statut') suivreStatut();
    });
    const arreterChangements = ecouterChangements(() => void synchroniserServeurWifi());
    // Records deleted more than 30 days ago leave the bin at each start.
    void purgerCorbeille().catch(() => undefined);
    void appliquerTiragesEnAttente().then(async () => {
      changerStatut(await etatServeurWifi());
    });
    return () => {
      arreterPartage();
      arreterChangements();
      if (minuterie !== undefined) clearInterval(minuterie);
    };
  }, []);
}

/** Runs `surEnregistrements` whenever a cycle stored records (the counts are then stale). */
export function useEnregistrementsTires(surEnregistrements: () => void): void {
  useEffect(
    () =>
      ecouterPartage((evenement) => {
        if (evenement === 'enregistrements') surEnregistrements();
      }),
    [surEnregistrements],
  );
}

/** Hands each notice of the pull cycle (a phone's change not applied) to `surAvis`. */
export function useAvisPartage(surAvis: (avis: string) => void): void {
  useEffect(
    () =>
      ecouterPartage((evenement, etat) => {
        if (evenement === 'avis') surAvis(etat.avis);
      }),
    [surAvis],
  );
}
