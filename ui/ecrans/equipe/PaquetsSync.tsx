// Sync packages, for devices that cannot reach this one over the local network.
import { useMemo, useRef, useState } from 'preact/hooks';
import { texteErreur } from '../../core/commun/erreurs';
import { uneALaFois } from '../../core/commun/une-a-la-fois';
import { exporterPaquet, importerPaquet, MESSAGE_PAQUET_INVALIDE } from '../../core/synchro/paquet';
import { BoutonAction } from '../../kit/BoutonAction';
import { ChoixFichierCache } from '../../kit/ChoixFichierCache';
import { Icone } from '../../kit/Icone';

interface ProprietesPaquets {
  utilisateur: string;
  signaler: (message: string) => void;
  // Called after an import: records may have changed.
  surImport: () => void;
}

export function PaquetsSync({ utilisateur, signaler, surImport }: ProprietesPaquets) {
  const [enCours, setEnCours] = useState(false);
  const choix = useRef<HTMLInputElement>(null);
  const action = useMemo(
    () =>
      uneALaFois(async (operation: () => Promise<string>) => {
        try {
          signaler(await operation());
        } catch (erreur) {
          signaler(texteErreur(erreur));
        }
      }, setEnCours),
    [signaler],
  );
  return (
    <section class="korvel-carte" aria-label="Paquets de synchronisation">
      <div class="korvel-page-actions">
        <BoutonAction
          type="button"
          class="korvel-bouton"
          enCours={enCours}
          onClick={() => void action.lancer(async () => (await exporterPaquet()).message)}
        >
          <Icone nom="exporter" />
          Exporter paquet sync (.json)
        </BoutonAction>
        <BoutonAction type="button" class="korvel-bouton" enCours={enCours} onClick={() => choix.current?.click()}>
          <Icone nom="importer" />
          Importer paquet sync (.json)
        </BoutonAction>
      </div>
      <ChoixFichierCache
        choix={choix}
        accept=".json,application/json"
        aria-label="Paquet de synchronisation à importer"
        surFichier={(fichier) => {
          void action.lancer(async () => {
            const texte = await fichier.text().catch(() => undefined);
            if (texte === undefined) return MESSAGE_PAQUET_INVALIDE;
            const resultat = await importerPaquet(texte, utilisateur);
            surImport();
            return resultat.message;
          });
        }}
      />
    </section>
  );
}
