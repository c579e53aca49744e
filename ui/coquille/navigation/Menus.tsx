// The menus around the screens: both drawers, the sidebar, the phone's bottom bar and the
// context bar. The entries come from menus.ts; the active screen's or module's entry is marked.
import { Icone } from '../../kit/Icone';
import { PointRappelMaj } from '../../kit/PointRappelMaj';
import { listeModules } from '../../core/modules/liste-modules';
import { useLayoutEffect } from 'preact/hooks';
import type { EtatCoquille } from './etat-coquille';
import { MODULES_BARRE_INFERIEURE, type ActionMenu, type EntreeMenu, type SectionMenu } from './menus';
import type { DefinitionEcran } from './table-ecrans';

export type Agir = (action: ActionMenu) => void;

export function entreeActive(entree: EntreeMenu, etat: EtatCoquille): boolean {
  const { action } = entree;
  const position = etat.navigation.position;
  if (action.type === 'module') return position.ecran === 'module' && position.moduleId === action.moduleId;
  return action.type === 'ecran' && position.ecran === action.ecran;
}

function BoutonEntree({ entree, etat, agir }: { entree: EntreeMenu; etat: EtatCoquille; agir: Agir }) {
  const active = entreeActive(entree, etat);
  return (
    <button
      type="button"
      class="korvel-entree-menu"
      data-cle={entree.cle}
      aria-current={active ? 'page' : undefined}
      onClick={() => {
        agir(entree.action);
      }}
    >
      <Icone nom={entree.icone} />
      <span class="korvel-entree-libelle">{entree.libelle}</span>
      {entree.rappelMiseAJour && <PointRappelMaj />}
    </button>
  );
}

export function Tiroir({
  titre,
  cote,
  sections,
  etat,
  agir,
  fermer,
}: {
  titre: string;
  cote: 'gauche' | 'droite';
  sections: readonly SectionMenu[];
  etat: EtatCoquille;
  agir: Agir;
  fermer: () => void;
}) {
  // Escape closes the drawer from wherever the focus is, as it closes every dialog. Listening from
  // the moment the drawer is on screen: a key pressed right after it opens is not lost.
  useLayoutEffect(() => {
    const surTouche = (evenement: KeyboardEvent) => {
      if (evenement.key === 'Escape' && !evenement.defaultPrevented) fermer();
    };
    window.addEventListener('keydown', surTouche);
    return () => {
      window.removeEventListener('keydown', surTouche);
    };
  }, [fermer]);
  return (
    <>
      <div class="korvel-tiroir-voile no-print" onClick={fermer} />
      <nav class={`korvel-tiroir korvel-tiroir-${cote} no-print`} aria-label={titre}>
        <div class="korvel-tiroir-barre">
          <button type="button" class="korvel-bouton korvel-bouton-discret" onClick={fermer}>
            Retour
          </button>
          <strong>{titre}</strong>
          <button type="button" class="korvel-bouton korvel-bouton-discret" onClick={fermer}>
            Fermer
          </button>
        </div>
        {sections
          .filter((section) => section.entrees.length > 0)
          .map((section) => (
            <section key={section.titre} class="korvel-tiroir-section">
              <h2>{section.titre}</h2>
              {section.entrees.map((entree) => (
                <BoutonEntree key={entree.cle} entree={entree} etat={etat} agir={agir} />
              ))}
            </section>
          ))}
      </nav>
    </>
  );
}

export function BarreLaterale({
  entrees,
  etat,
  agir,
}: {
  entrees: readonly EntreeMenu[];
  etat: EtatCoquille;
  agir: Agir;
}) {
  return (
    <nav class="korvel-barre-laterale no-print" aria-label="Menu principal">
      {entrees.map((entree) => (
        <BoutonEntree key={entree.cle} entree={entree} etat={etat} agir={agir} />
      ))}
    </nav>
  );
}

export function BarreInferieure({
  etat,
  agir,
  ouvrirPlus,
}: {
  etat: EtatCoquille;
  agir: Agir;
  ouvrirPlus: () => void;
}) {
  return (
    <nav class="korvel-barre-inferieure no-print" aria-label="Modules">
      {listeModules.slice(0, MODULES_BARRE_INFERIEURE).map((module) => (
        <BoutonEntree
          key={module.id}
          entree={{
            cle: module.id,
            libelle: module.nomCourt ?? module.nom,
            icone: module.icone,
            action: { type: 'module', moduleId: module.id },
          }}
          etat={etat}
          agir={agir}
        />
      ))}
      <button
        type="button"
        class="korvel-entree-menu"
        data-cle="plus"
        aria-expanded={etat.tiroirPlus}
        onClick={ouvrirPlus}
      >
        <Icone nom="liste" />
        <span class="korvel-entree-libelle">Plus</span>
      </button>
    </nav>
  );
}

export function BarreContextuelle({
  definition,
  retour,
  accueil,
}: {
  definition: DefinitionEcran;
  retour: () => void;
  accueil: () => void;
}) {
  return (
    <div class="korvel-barre-contextuelle no-print">
      <button type="button" class="korvel-bouton korvel-bouton-discret" onClick={retour}>
        Retour
      </button>
      <strong class="korvel-barre-contextuelle-titre">{definition.titreDefaut}</strong>
      {definition.afficherBoutonAccueil ? (
        <button type="button" class="korvel-bouton korvel-bouton-discret" onClick={accueil}>
          Accueil
        </button>
      ) : (
        <span class="korvel-barre-contextuelle-vide" />
      )}
    </div>
  );
}
