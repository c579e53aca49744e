// A test bench for journeys that need every module: the module screen alone, for the module named
// in the address (?module=module5), over the real IndexedDB, seeded once with the module's examples.
// It sits in the page area the shell leaves it (right of the sidebar the width gives), so widths
// measured here are the window's.
import { render } from 'preact';
import { useEffect, useState } from 'preact/hooks';
import '../../assets/styles.css';
import '../../coquille/cadre/coquille.css';
import { useDisposition } from '../../coquille/cadre/useDisposition';
import { appareilsPrincipal } from '../../coquille/demarrage/appareils';
import { enregistrer } from '../../core/donnees/enregistrer';
import { lireTable } from '../../core/donnees/lectures';
import { listeModules, moduleParId } from '../../core/modules/liste-modules';
import type { DefinitionModule } from '../../core/modules/types';
import { recalculer } from '../../workspace/formulaire/valeurs';
import { EcranModule } from '../../ecrans/module/EcranModule';
import { EVENEMENT_RETOUR, EVENEMENT_RETOUR_MODULE } from '../../core/commun/evenements-retour';
import { TAMPON_DEPLACEMENT_DEFAUT_MINUTES } from '../../core/parametres/structure';

// No shell here: its back action, as far as the module screen sees it, is a cancelable
// "korvel-back-module" that the screen answers by closing its open view.
window.addEventListener(EVENEMENT_RETOUR, () => {
  window.dispatchEvent(new Event(EVENEMENT_RETOUR_MODULE, { cancelable: true }));
});

async function semerExemples(module: DefinitionModule): Promise<void> {
  if ((await lireTable(module.table)).length > 0) return;
  for (const exemple of module.exemples) {
    const valeurs = { ...recalculer(module, { ...exemple }), est_exemple: true };
    await enregistrer(module.table, valeurs, 'proprietaire', false);
  }
}

function Banc({ module }: { module: DefinitionModule }) {
  const [pret, setPret] = useState(false);
  const disposition = useDisposition();
  useEffect(() => {
    void semerExemples(module).then(() => {
      setPret(true);
    });
  }, [module]);
  return (
    <div class="korvel-application" data-disposition={disposition} data-laterale="oui">
      <main class="korvel-contenu">
        {pret ? (
          <EcranModule
            config={module}
            utilisateur="proprietaire"
            role="proprietaire"
            devise="FCFA"
            tamponMinutes={TAMPON_DEPLACEMENT_DEFAUT_MINUTES}
            appareil={appareilPrincipal}
          />
        ) : (
          <p>Préparation des exemples…</p>
        )}
      </main>
    </div>
  );
}

const appareilPrincipal = appareilsPrincipal().reel;
const module = moduleParId(new URLSearchParams(location.search).get('module') ?? '') ?? listeModules[0];
const racine = document.getElementById('root');
if (racine && module) render(<Banc module={module} />, racine);
